/*
 * Checks a reflection helper against a small family of sample types: listing members, reading
 * values by name, printing an object, finding annotations, and setting properties by name or
 * dotted path. The registration blocks give the samples their member names, accessors, visibility
 * and annotations, and the expected lists follow the order of those blocks. Adding or moving a
 * registered member therefore shifts expected names, indexes and texts in several tests. A failed
 * set shows as a false result plus a logged line, so the setting tests watch a log capture
 * alongside the object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/cs/ClassHelper.h"
#include "framework/reflections/TestClass.h"

namespace ClassHelperSamples {

// Carries a value so that a test can tell which declaration an annotation came from. Inherited
// keeps its default here, which lets derived types and overriding properties see a Tag.
class Tag : public eng::Annotation {
public:
    explicit Tag(std::string v = {}) : value(std::move(v)) {}
    std::string value;
};
// A lookup for Tag matches this kind as well, while a lookup for SpecialTag passes over a plain
// Tag.
class SpecialTag : public Tag {
public:
    using Tag::Tag;
};
class Local : public eng::Annotation {
public:
    // Returning false ties the annotation to the type or property that declares it: Animal reports
    // it, Dog does not.
    bool Inherited() const override { return false; }
};

// A value type with properties, for paths through a copy.
class Collar {
    ENG_STRUCT(Collar)
    float Size() const { return size_; }
    void SetSize(float s) { size_ = s; }

private:
    float size_ = 1;
};

// Registers a public, a protected, a private and a static field, so that the listings of Dog show
// which of them a derived type gets to see.
class Animal {
    ENG_CLASS(Animal, void)
    virtual ~Animal() = default;
    int legs = 4;
    static int created;
    static int Population() { return population_; }
    static void SetPopulation(int p) { population_ = p; }
    int Age() const { return age_; }
    void SetAge(int a) {
        // Throwing before the assignment keeps the old age, so a refused write changes nothing.
        if (a < 0) throw std::out_of_range("age below zero");
        age_ = a;
    }
    virtual std::string Sound() const { return "..."; }

protected:
    std::string kind = "animal";

private:
    int secret = 7;
    int age_ = 1;
    // Shared by all animals and not reset between tests, so a value set by one test is still there
    // for a later one in the same process.
    static inline int population_ = 0;
};
int Animal::created = 0;

class Dog : public Animal {
    ENG_CLASS(Dog, Animal)
    std::string name = "Rex";
    float weight = 12.5f;
    // Returned by value: a change to the result reaches the dog only when SetCollar is called with
    // it, so a path such as Collar.Size has to read, change and write back.
    Collar GetCollar() const { return collar_; }
    void SetCollar(Collar c) {
        collar_ = c;
        // Makes a write-back visible even when the collar it carries is unchanged.
        ++collarWrites;
    }
    Dog* GetBuddy() const { return buddy_; }
    void SetBuddy(Dog* d) { buddy_ = d; }
    std::string Sound() const override { return "woof"; }
    int collarWrites = 0;  // not registered

private:
    // Private, but declared by Dog itself, so it is listed for Dog, unlike the secret that is
    // private to Animal.
    int chip = 99;
    Collar collar_;
    // A plain pointer that Dog does not delete; the buddy has to live for as long as it is used
    // through here.
    Dog* buddy_ = nullptr;
};

class Empty {
    ENG_STRUCT(Empty)
};

// The only declared constructor needs a value, so the registry holds no construct function for
// this type, and listing its fields without an object fails.
class NoDefault {
    ENG_STRUCT(NoDefault)
    explicit NoDefault(int v) : value(v) {}
    int value;
};

// Registered inside its namespace under its plain name.
class Inner {
    ENG_STRUCT(Inner)
    int x = 0;
};
ENG_REGISTER(Inner) { ENG_FIELD(x); }

}  // namespace ClassHelperSamples

// A type outside any namespace: its full name is its plain name.
class BareSample {
    ENG_STRUCT(BareSample)
    int Count() const { return count_; }
    void SetCount(int c) { count_ = c; }

private:
    int count_ = 0;
};

using namespace ClassHelperSamples;

ENG_REGISTER(ClassHelperSamples::Collar) { ENG_PROPERTY(Size, Size, SetSize); }
ENG_REGISTER(ClassHelperSamples::Animal) {
    ENG_ANNOTATE(Tag("animal"));
    ENG_ANNOTATE(Local());
    ENG_FIELD(legs);
    ENG_FIELD(created);
    ENG_FIELD(kind).Protected();
    ENG_FIELD(secret).Private();
    ENG_PROPERTY(Population, Population, SetPopulation);
    // Annotate applies to the property it is chained to, whereas ENG_ANNOTATE above marks the type
    // itself.
    ENG_PROPERTY(Age, Age, SetAge).Annotate(Tag("age"));
    ENG_READONLY_PROPERTY(Sound, Sound).Annotate(Tag("sound")).Annotate(Local());
}
ENG_REGISTER(ClassHelperSamples::Dog) {
    ENG_FIELD(name);
    ENG_FIELD(weight);
    ENG_FIELD(chip).Private();
    ENG_PROPERTY(Collar, GetCollar, SetCollar);
    // One plain and one derived annotation on the same property: a lookup for Tag finds two and is
    // ambiguous, a lookup for SpecialTag finds one.
    ENG_PROPERTY(Buddy, GetBuddy, SetBuddy).Annotate(Tag("one")).Annotate(SpecialTag("two"));
    // Registered again without annotations, so whatever this override reports comes from the Sound
    // of Animal.
    ENG_READONLY_PROPERTY(Sound, Sound);
}
ENG_REGISTER(ClassHelperSamples::Empty) {}
ENG_REGISTER(ClassHelperSamples::NoDefault) { ENG_FIELD(value); }
ENG_REGISTER(BareSample) { ENG_PROPERTY(Count, Count, SetCount); }

namespace {

using Qv::Cs::ClassHelper;

// Keeps the order of its input, so comparing the result checks order as well as content.
std::vector<std::string> Names(const std::vector<const eng::FieldInfo*>& fields) {
    std::vector<std::string> out;
    for (auto* f : fields) out.push_back(f->name);
    return out;
}

TEST(ClassHelperListing, FieldsAndPropertiesOfTheRunTimeTypeOwnFirstInDeclarationOrder) {
    Dog dog;
    const Animal* asAnimal = &dog;
    // Base private and static members are left out; the override of Sound is listed once.
    const std::vector<std::string> fields = {"name", "weight", "chip", "legs", "kind"};
    // Sound stands before Age, in Dog's own part of the list, because the override is the entry
    // that is kept.
    const std::vector<std::string> props = {"Collar", "Buddy", "Sound", "Age"};
    EXPECT_EQ(Names(ClassHelper::GetFields(asAnimal)), fields);
    EXPECT_EQ(Names(ClassHelper::GetProperties(asAnimal)), props);
    EXPECT_EQ(Names(ClassHelper::GetFields<Dog>()), fields);
    EXPECT_EQ(Names(ClassHelper::GetProperties<Dog>()), props);
    // Seen from Animal itself, secret is an own field and is listed; it drops out only for a
    // derived type.
    EXPECT_EQ(Names(ClassHelper::GetFields<Animal>()), (std::vector<std::string>{"legs", "kind", "secret"}));

    EXPECT_THROW(ClassHelper::GetFields(static_cast<Dog*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(ClassHelper::GetProperties(static_cast<Dog*>(nullptr)), std::invalid_argument);
    // std::invalid_argument derives from std::logic_error, so this check would accept either of
    // them.
    EXPECT_THROW(ClassHelper::GetFields<NoDefault>(), std::logic_error);
}

TEST(ClassHelperListing, ReadsValuesThroughTheDeclaringType) {
    Dog dog;
    // The view starts from a base pointer, yet it has to serve fields declared by Dog as well as
    // those declared by Animal.
    eng::ObjectView view = eng::ObjectView::Of(static_cast<Animal*>(&dog));
    std::vector<std::string> texts;
    for (auto* f : ClassHelper::GetFields(&dog)) texts.push_back(view.Text(*f));
    EXPECT_EQ(texts, (std::vector<std::string>{"Rex", "12.5", "99", "4", "animal"}));
    // Index 2 is Sound in the order Collar, Buddy, Sound, Age.
    EXPECT_EQ(std::any_cast<std::string>(view.Get(*ClassHelper::GetProperties(&dog)[2])), "woof");
}

TEST(ClassHelperGetValue, FindsByExactNameOnly) {
    Dog dog;
    EXPECT_EQ(std::any_cast<int>(ClassHelper::GetValue(&dog, "chip")), 99);
    EXPECT_EQ(std::any_cast<int>(ClassHelper::GetValue(&dog, "legs")), 4);
    // A miss is an empty std::any and not an exception, and letter case counts.
    EXPECT_FALSE(ClassHelper::GetValue(&dog, "Chip").has_value());
    EXPECT_FALSE(ClassHelper::GetValue(&dog, "").has_value());
    EXPECT_FALSE(ClassHelper::GetValue(&dog, "secret").has_value());  // private to the base
    EXPECT_FALSE(ClassHelper::GetValue(static_cast<Dog*>(nullptr), "chip").has_value());
}

TEST(ClassHelperToString, ListsEveryInstanceField) {
    Dog dog;
    // An empty value leaves nothing after the colon, not even a space, but the line itself stays.
    dog.name.clear();
    EXPECT_EQ(ClassHelper::ToString(&dog), "[Dog\n    name:\n    weight:12.5\n    chip:99\n    legs:4\n    kind:animal\n]");
    Empty empty;
    EXPECT_EQ(ClassHelper::ToString(&empty), "[Empty\n]");
    // Null gives no text at all, which a caller can tell apart from the two lines of an object
    // without fields.
    EXPECT_EQ(ClassHelper::ToString(static_cast<Empty*>(nullptr)), std::nullopt);
}

TEST(ClassHelperAnnotations, FoundByKindAndDerivedKindWithInheritance) {
    const eng::TypeInfo& dog = Dog::StaticType();
    // Types inherit their bases' annotations unless the kind says otherwise.
    ASSERT_NE(ClassHelper::GetAttribute<Tag>(dog), nullptr);
    EXPECT_EQ(ClassHelper::GetAttribute<Tag>(dog)->value, "animal");
    EXPECT_EQ(ClassHelper::GetAttribute<Local>(dog), nullptr);
    EXPECT_NE(ClassHelper::GetAttribute<Local>(Animal::StaticType()), nullptr);

    // An override carries what the overridden property carries.
    const eng::FieldInfo* sound = dog.FindField("Sound");
    // Makes sure that the override was found and not the base property, or the checks below would
    // pass without testing inheritance.
    ASSERT_EQ(sound->declaringType, &dog);
    ASSERT_NE(ClassHelper::GetAttribute<Tag>(*sound), nullptr);
    EXPECT_EQ(ClassHelper::GetAttribute<Tag>(*sound)->value, "sound");
    EXPECT_EQ(ClassHelper::GetAttribute<Local>(*sound), nullptr);
    // With false only annotations placed on the override itself count, and it has none.
    EXPECT_EQ(eng::MemberInfo(*sound).Annotations(false).size(), 0u);

    // "This kind or derived": asking for the base kind sees both, asking for the
    // derived kind sees one.
    const eng::FieldInfo* buddy = dog.FindField("Buddy");
    EXPECT_THROW(ClassHelper::GetAttribute<Tag>(*buddy), eng::AmbiguousMatch);
    ASSERT_NE(ClassHelper::GetAttribute<SpecialTag>(*buddy), nullptr);
    EXPECT_EQ(ClassHelper::GetAttribute<SpecialTag>(*buddy)->value, "two");
    EXPECT_EQ(eng::MemberInfo(*buddy).GetAnnotations<Tag>().size(), 2u);
    EXPECT_EQ(ClassHelper::GetAttribute<Tag>(*dog.FindField("name")), nullptr);
}

TEST(ClassHelperRegistry, NamesModulesAndLookups) {
    EXPECT_EQ(Dog::StaticType().name, "ClassHelperSamples.Dog");
    EXPECT_EQ(Dog::StaticType().shortName, "Dog");
    // The qualified form is the full name, a comma and a space, then the module in which the type
    // is registered.
    EXPECT_EQ(Dog::StaticType().QualifiedName(), "ClassHelperSamples.Dog, framework_tests");
    EXPECT_EQ(Inner::StaticType().name, "ClassHelperSamples.Inner");
    EXPECT_EQ(eng::GameObject::StaticType().name, "eng.GameObject");
    // Find resolves a short name here, whereas setting a property by type name further down
    // refuses plain Dog.
    EXPECT_EQ(eng::TypeRegistry::Get().Find("GameObject"), &eng::GameObject::StaticType());
    EXPECT_EQ(eng::Component::StaticType().module, "td_engine");
    EXPECT_EQ(TestClass::StaticType().module, "td_framework");
    auto& reg = eng::TypeRegistry::Get();
    EXPECT_EQ(reg.FindQualified("ClassHelperSamples.Dog, framework_tests"), &Dog::StaticType());
    // The module has to match too: a correct type name paired with another module finds nothing.
    EXPECT_EQ(reg.FindQualified("ClassHelperSamples.Dog, td_engine"), nullptr);
    EXPECT_EQ(Dog::StaticType().base, &Animal::StaticType());
    EXPECT_TRUE(Dog::StaticType().construct != nullptr);
    EXPECT_TRUE(NoDefault::StaticType().construct == nullptr);
    const eng::FieldInfo* created = Animal::StaticType().FindField("created");
    EXPECT_TRUE(created->isStatic);
    EXPECT_FALSE(created->load);  // never read from data files
}

// Each test starts with a fresh dog and capture. Within a test the log keeps growing, so clear it
// before checking for a new message, or an earlier line could satisfy the check.
class ClassHelperSetProperty : public ::testing::Test {
protected:
    eng::LogCapture log;
    Dog dog;
};

TEST_F(ClassHelperSetProperty, WritesPublicPropertiesAndReportsEveryFailure) {
    EXPECT_TRUE(ClassHelper::SetProperty(&dog, "Age", std::any(5)));
    EXPECT_EQ(dog.Age(), 5);
    // Population is static, so it can be set without an object.
    EXPECT_TRUE(ClassHelper::SetProperty(static_cast<Dog*>(nullptr), "Population", std::any(12)));
    EXPECT_EQ(Animal::Population(), 12);

    struct Case {
        const char* property;
        std::any value;
        const char* logged;
    };
    // No conversion is tried, so 5.0f is refused for an int. The -1 case shows an exception from
    // the setter turned into a log line. legs is a field and age differs in case, so neither
    // counts as a public property.
    const Case failures[] = {
        {"Age", std::any(5.0f), "holds int32, not float"},
        {"Age", std::any(-1), "age below zero"},
        {"Sound", std::any(std::string("meow")), "read-only"},
        {"legs", std::any(3), "no public property legs"},
        {"age", std::any(3), "no public property age"},
    };
    for (const Case& c : failures) {
        log.clear();
        EXPECT_FALSE(ClassHelper::SetProperty(&dog, c.property, c.value)) << c.property;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
    // Both values are those from before the loop, so no failed set left a partial write.
    EXPECT_EQ(dog.Age(), 5);
    EXPECT_EQ(dog.legs, 4);
}

TEST_F(ClassHelperSetProperty, ByTypeNameFindsNamespacedAndBareTypes) {
    EXPECT_TRUE(ClassHelper::SetProperty("ClassHelperSamples.Dog", &dog, "Age", std::any(8)));
    EXPECT_EQ(dog.Age(), 8);
    // The type name is logged on success as well as on failure.
    EXPECT_TRUE(log.contains("name:ClassHelperSamples.Dog"));

    BareSample bare;
    EXPECT_TRUE(ClassHelper::SetProperty("BareSample", &bare, "Count", std::any(3)));
    EXPECT_EQ(bare.Count(), 3);
    EXPECT_TRUE(log.contains("name:BareSample"));

    log.clear();
    EXPECT_FALSE(ClassHelper::SetProperty("No.Such", &dog, "Age", std::any(1)));
    EXPECT_TRUE(log.contains("name:No.Such"));
    EXPECT_TRUE(log.contains("no type named No.Such"));
    EXPECT_FALSE(ClassHelper::SetProperty("Dog", &dog, "Age", std::any(1)));  // a short name is no type name
    EXPECT_EQ(dog.Age(), 8);
}

TEST_F(ClassHelperSetProperty, DottedPathsWriteBackValueTypes) {
    // The collar is read as a copy, its size is set there, and the copy goes back through
    // SetCollar; without that last step the dog would keep a size of 1.
    EXPECT_TRUE(ClassHelper::SetProperty("ClassHelperSamples.Dog", &dog, "Collar.Size", std::any(3.5f)));
    EXPECT_FLOAT_EQ(dog.GetCollar().Size(), 3.5f);

    Dog buddy;
    dog.SetBuddy(&buddy);
    // Buddy is a pointer, so the set lands in the buddy itself, and the dog still holds the same
    // pointer afterwards.
    EXPECT_TRUE(ClassHelper::SetProperty("ClassHelperSamples.Dog", &dog, "Buddy.Age", std::any(6)));
    EXPECT_EQ(buddy.Age(), 6);
    EXPECT_EQ(dog.GetBuddy(), &buddy);

    // An inner failure is logged by the inner step; the head is still written back.
    int writes = dog.collarWrites;
    log.clear();
    EXPECT_FALSE(ClassHelper::SetProperty("ClassHelperSamples.Dog", &dog, "Collar.Size", std::any(std::string("big"))));
    EXPECT_TRUE(log.contains("holds float, not string"));
    // The setter ran once with an unchanged copy, so any side effect of a head's setter happens
    // even when the inner set fails.
    EXPECT_EQ(dog.collarWrites, writes + 1);
    EXPECT_FLOAT_EQ(dog.GetCollar().Size(), 3.5f);

    log.clear();
    EXPECT_FALSE(ClassHelper::SetProperty("ClassHelperSamples.Dog", &dog, "Leash.Size", std::any(1.0f)));
    EXPECT_TRUE(log.contains("no public property Leash"));
    // Here the head itself is missing, so there was nothing to write back and the count stays
    // where the previous case left it.
    EXPECT_EQ(dog.collarWrites, writes + 1);

    dog.SetBuddy(nullptr);
    log.clear();
    // The property Buddy exists but holds null, so the path breaks at the inner step and not at
    // the lookup of the head.
    EXPECT_FALSE(ClassHelper::SetProperty("ClassHelperSamples.Dog", &dog, "Buddy.Age", std::any(2)));
    EXPECT_TRUE(log.contains("no object to set"));
}

}  // namespace
