/*
 * Checks the mapping between registered C++ types and JSON text in both directions. The types
 * below register their properties with the engine, and the converter finds names, order and
 * visibility there. One sample object and its exact text serve as the reference for writing,
 * reading and writing again. The remaining tests cover conversions between value kinds, the place
 * named in error messages, unusable sources, the nesting limit and types that have no JSON form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "persistence/json/pellam/ConverterUtils.h"
#include "persistence/json/pellam/JsonConverter.h"

namespace {

struct Pet {
    ENG_STRUCT(Pet)
    std::string Name;
    // The default shows through when a new Pet is read from an object without "Legs".
    int32_t Legs = 4;
};

struct Owner {
    ENG_STRUCT(Owner)
    std::string Name = "nobody";
    int32_t Age = 0;
    double Height = 0;
    bool Active = false;
    eng::DateTime Since;
    // Three legs, unlike Pet's own default of 4, so a test can tell whether reading kept this
    // object or replaced it with a new Pet.
    Pet Best{"Rex", 3};
    std::vector<Pet> Pets;
    std::vector<int32_t> Scores;
    std::map<std::string, int32_t> Counts;
    int32_t secret = 7;  // a private property: not mapped
    int32_t note = 5;    // a plain field: not mapped
};

struct Keeper : Owner {
    ENG_CLASS(Keeper, Owner)
    std::string Zoo;
};

// Where is a type the converter can't map, which makes it useful for the refusal tests.
struct Gadget {
    ENG_STRUCT(Gadget)
    eng::Vector3 Where{};
};

}  // namespace

// The order of these lines is the order of the keys in the written text.
ENG_REGISTER(Pet) {
    ENG_AUTO_PROPERTY(Name, Name);
    ENG_AUTO_PROPERTY(Legs, Legs);
}
JSONPELLAM_TYPE(Pet)
ENG_REGISTER(Owner) {
    ENG_AUTO_PROPERTY(Name, Name);
    ENG_AUTO_PROPERTY(Age, Age);
    ENG_AUTO_PROPERTY(Height, Height);
    ENG_AUTO_PROPERTY(Active, Active);
    ENG_AUTO_PROPERTY(Since, Since);
    ENG_AUTO_PROPERTY(Best, Best);
    ENG_AUTO_PROPERTY(Pets, Pets);
    ENG_AUTO_PROPERTY(Scores, Scores);
    ENG_AUTO_PROPERTY(Counts, Counts);
    // Registered but private, so it is neither written nor read; note below is left out because it
    // is registered as a field, not as a property.
    ENG_AUTO_PROPERTY(secret, secret).Private();
    ENG_FIELD(note);
}
ENG_REGISTER(Keeper) { ENG_AUTO_PROPERTY(Zoo, Zoo); }
ENG_REGISTER(Gadget) { ENG_AUTO_PROPERTY(Where, Where); }

namespace {

using JsonPellam::ArgumentNullError;
using JsonPellam::JsonConverter;
using JsonPellam::NotSupportedError;
using JsonPellam::ObjectToJsonStructureExtend;
using ::testing::HasSubstr;
using ::testing::StartsWith;

Owner Sample() {
    Owner o;
    o.Name = "Ann";
    o.Age = 31;
    o.Height = 1.75;
    o.Active = true;
    o.Since = {2019, 7, 1, 8, 30, 0};
    o.Best = {"Tom", 4};
    o.Pets = {{"Kit", 4}, {"Polly", 2}};
    o.Scores = {3, -1};
    // Inserted as b, a, but std::map sorts its keys, so the text lists "a" first.
    o.Counts = {{"b", 2}, {"a", 1}};
    return o;
}

// The whole text is compared, so key order, the absence of spaces and the date form with a space
// before the time all matter.
const char* kSampleJson =
    R"({"Name":"Ann","Age":31,"Height":1.75,"Active":true,"Since":"2019-07-01 08:30:00","Best":{"Name":"Tom","Legs":4},)"
    R"("Pets":[{"Name":"Kit","Legs":4},{"Name":"Polly","Legs":2}],"Scores":[3,-1],"Counts":{"a":1,"b":2}})";

TEST(JsonPellam, WritesPublicPropertiesInOrderWithNestedRecordsAndLists) {
    EXPECT_EQ(JsonConverter::Serialize(Sample()), kSampleJson);
    Keeper k;
    k.Zoo = "North";
    // Own properties first, then the base's.
    EXPECT_THAT(JsonConverter::Serialize(k), StartsWith(R"({"Zoo":"North","Name":"nobody",)"));
    const Owner o = Sample();
    // A pointer is written as the object it points to.
    EXPECT_EQ(JsonConverter::Serialize(&o), kSampleJson);
    EXPECT_EQ(JsonConverter::Serialize(std::vector<Pet>{{"A", 1}}), R"([{"Name":"A","Legs":1}])");
}

TEST(JsonPellam, ReadsBackWhatItWrote) {
    const Owner o = JsonConverter::Deserialize<Owner>(kSampleJson);
    EXPECT_EQ(o.Name, "Ann");
    EXPECT_EQ(o.Age, 31);
    EXPECT_EQ(o.Height, 1.75);
    EXPECT_TRUE(o.Active);
    EXPECT_EQ(o.Since, (eng::DateTime{2019, 7, 1, 8, 30, 0}));
    EXPECT_EQ(o.Best.Name, "Tom");
    ASSERT_EQ(o.Pets.size(), 2u);
    EXPECT_EQ(o.Pets[1].Name, "Polly");
    EXPECT_EQ(o.Pets[1].Legs, 2);
    EXPECT_EQ(o.Scores, (std::vector<int32_t>{3, -1}));
    EXPECT_EQ(o.Counts, (std::map<std::string, int32_t>{{"a", 1}, {"b", 2}}));
    // Writing the object again also checks the members not compared one by one above.
    EXPECT_EQ(JsonConverter::Serialize(o), kSampleJson);

    // Each element starts as a default Pet and only the keys present overwrite it: the first keeps
    // 4 legs, the second keeps an empty name.
    const auto pets = JsonConverter::Deserialize<std::vector<Pet>>(R"([{"Name":"A"},{"Legs":8}])");
    ASSERT_EQ(pets.size(), 2u);
    EXPECT_EQ(pets[0].Legs, 4);
    EXPECT_EQ(pets[1].Name, "");
    EXPECT_EQ(pets[1].Legs, 8);
}

TEST(JsonPellam, MissingKeysKeepConstructorValuesAndExtraKeysAreIgnored) {
    // Key names are case-sensitive, so "name" counts as unknown and Name stays "nobody". "secret"
    // and "note" match members that aren't mapped and change nothing.
    const Owner o = JsonConverter::Deserialize<Owner>(R"({"Age":5,"Best":{"Name":"Max"},"Unknown":[1,2],"secret":99,"note":1,"name":"x"})");
    EXPECT_EQ(o.Age, 5);
    EXPECT_EQ(o.Name, "nobody");
    EXPECT_EQ(o.Best.Name, "Max");
    EXPECT_EQ(o.Best.Legs, 3);  // the owner's constructor gave it 3
    EXPECT_EQ(o.secret, 7);
    EXPECT_EQ(o.note, 5);
    EXPECT_TRUE(o.Pets.empty());
}

TEST(JsonPellam, ConvertsValuesTowardsThePropertyTypes) {
    struct Case {
        const char* json;
        std::function<void(const Owner&)> check;
    };
    // Numbers, texts and booleans convert into each other where the value allows it. A half rounds
    // to the even neighbour, so 41.5 and 42.5 both give 42. A boolean becomes the text "False"
    // with a capital, and a date without a time means midnight. List elements convert in the same
    // way.
    const std::vector<Case> cases{
        {R"({"Age":"42"})", [](const Owner& o) { EXPECT_EQ(o.Age, 42); }},
        {R"({"Age":41.5})", [](const Owner& o) { EXPECT_EQ(o.Age, 42); }},  // half to even
        {R"({"Age":42.5})", [](const Owner& o) { EXPECT_EQ(o.Age, 42); }},
        {R"({"Age":true})", [](const Owner& o) { EXPECT_EQ(o.Age, 1); }},
        {R"({"Age":null})", [](const Owner& o) { EXPECT_EQ(o.Age, 0); }},
        {R"({"Height":"1.5"})", [](const Owner& o) { EXPECT_EQ(o.Height, 1.5); }},
        {R"({"Height":2})", [](const Owner& o) { EXPECT_EQ(o.Height, 2.0); }},
        {R"({"Active":"True"})", [](const Owner& o) { EXPECT_TRUE(o.Active); }},
        {R"({"Active":0})", [](const Owner& o) { EXPECT_FALSE(o.Active); }},
        {R"({"Name":12})", [](const Owner& o) { EXPECT_EQ(o.Name, "12"); }},
        {R"({"Name":false})", [](const Owner& o) { EXPECT_EQ(o.Name, "False"); }},
        {R"({"Since":"2020-02-29T10:20:30"})", [](const Owner& o) { EXPECT_EQ(o.Since, (eng::DateTime{2020, 2, 29, 10, 20, 30})); }},
        {R"({"Since":"2020/03/01"})", [](const Owner& o) { EXPECT_EQ(o.Since, (eng::DateTime{2020, 3, 1, 0, 0, 0})); }},
        {R"({"Scores":["1",2.0]})", [](const Owner& o) { EXPECT_EQ(o.Scores, (std::vector<int32_t>{1, 2})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case reads into a new Owner, so no value carries over to the next.
        c.check(JsonConverter::Deserialize<Owner>(c.json));
    }
}

TEST(JsonPellam, BadValuesNameTheirPlace) {
    // The second part must occur in the message. Paths start at the type name, list positions
    // count from 0, so the second pet is Pets[1], and dictionary keys follow a dot. 3000000000
    // lies above the 32-bit maximum of 2147483647, and -2147483649 is one below the minimum.
    const std::vector<std::pair<const char*, const char*>> cases{
        {R"({"Age":"forty"})", "Owner.Age"},
        {R"({"Age":3000000000})", "out of range"},
        {R"({"Age":-2147483649})", "out of range"},
        {R"({"Pets":[{"Name":"a"},{"Legs":"x"}]})", "Owner.Pets[1].Legs"},
        {R"({"Pets":{"Name":"a"}})", "expected an array"},
        {R"({"Best":[1]})", "Owner.Best"},
        {R"({"Counts":{"a":"many"}})", "Owner.Counts.a"},
        {R"({"Since":"yesterday"})", "not a date"},
        {R"({"Since":"2021-02-30"})", "not a date"},
        {R"({"Active":"yes"})", "Owner.Active"},
        {R"({"Name":{"first":"A"}})", "expected a text"},
    };
    for (const auto& [json, part] : cases) {
        SCOPED_TRACE(json);
        try {
            JsonConverter::Deserialize<Owner>(json);
            // Records the failure and goes on with the next case, whereas FAIL would leave the
            // test.
            ADD_FAILURE() << "accepted";
        } catch (const eng::DataError& e) {
            EXPECT_THAT(e.what(), HasSubstr(part));
        }
    }
}

TEST(JsonPellam, TopLevelValuesMustComeAsTheReaderGivesThem) {
    // A whole number is read as a 64-bit integer, and at the top level nothing converts it
    // further. So int64_t works and int32_t is refused, even though 5 would fit. Inside a list, as
    // in the [1,2] case below, the elements do convert to int32_t.
    EXPECT_EQ(JsonConverter::Deserialize<int64_t>("5"), 5);
    EXPECT_EQ(JsonConverter::Deserialize<std::string>(R"("x")"), "x");
    EXPECT_EQ(JsonConverter::Deserialize<double>("2.5"), 2.5);
    try {
        JsonConverter::Deserialize<int32_t>("5");
        FAIL();
    } catch (const NotSupportedError& e) {
        EXPECT_EQ(std::string(e.what()), "Not Supported +" + eng::CppTypeName(typeid(int32_t)));
    }
    EXPECT_THROW(JsonConverter::Deserialize<Owner>("3"), NotSupportedError);
    EXPECT_EQ(JsonConverter::Deserialize<std::vector<int32_t>>("[1,2]"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ((JsonConverter::Deserialize<std::map<std::string, Pet>>(R"({"z":{"Legs":1},"a":{}})").at("z").Legs), 1);
}

TEST(JsonPellam, NullSourcesFailWithTheirMessages) {
    // A literal null, malformed text, empty text and a cut-off object all end in the same error,
    // so a caller can't tell them apart by type.
    for (const char* text : {"null", "not json", "", "{\"a\":"}) {
        SCOPED_TRACE(text);
        try {
            JsonConverter::Deserialize<Owner>(text);
            ADD_FAILURE();
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.paramName(), "source");
            EXPECT_THAT(e.what(), StartsWith("The source object is null."));
        }
    }
    try {
        // The cast gives the null a type, so the call is made for an Owner pointer.
        ObjectToJsonStructureExtend::FromObjectToJsonStructure(static_cast<const Owner*>(nullptr));
        FAIL();
    } catch (const ArgumentNullError& e) {
        EXPECT_STREQ(e.what(), "Unable to convert object to a dictionary. The source object is null.");
    }
    EXPECT_THROW(ObjectToJsonStructureExtend::FromObjectToJsonStructure(std::shared_ptr<Owner>()), ArgumentNullError);
    EXPECT_THROW(ObjectToJsonStructureExtend::FromObjectToJsonStructure(std::any()), ArgumentNullError);
}

TEST(JsonPellam, TextNestedPastTheLimitIsRefusedBeforeItIsParsed) {
    // 256 levels are a value; one more, or a million, the same refusal.
    auto nested = [](size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    // The outer array holds a single element, the next array, so the size is 1 at any depth above
    // one.
    EXPECT_EQ(JsonConverter::Parse(nested(256)).size(), 1u);
    // The offset counts from 0, so byte 256 is the 257th bracket, the first one over the limit. A
    // million levels report the same byte, so the check stops there and the depth beyond it costs
    // nothing.
    for (size_t levels : {257u, 1'000'000u}) {
        SCOPED_TRACE(levels);
        try {
            JsonConverter::Deserialize<std::vector<int32_t>>(nested(levels));
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentNullError& e) {
            EXPECT_STREQ(e.what(), "The source object is null. (nested deeper than 256 levels, at byte 256)");
        }
    }
    // Brackets inside a text do not count.
    EXPECT_EQ(JsonConverter::Parse("[\"" + std::string(300, '[') + "\"]").size(), 1u);
}

TEST(JsonPellam, ValuesWithoutAJsonFormAreRefused) {
    using IntKeyed = std::map<int, std::string>;
    // JSON keys are texts, so a map keyed by int is refused both when writing and when reading,
    // even if the key looks like a number.
    EXPECT_THROW(ObjectToJsonStructureExtend::FromObjectToJsonStructure(IntKeyed{{1, "a"}}), std::invalid_argument);
    EXPECT_THROW(JsonConverter::Deserialize<IntKeyed>(R"({"1":"a"})"), std::invalid_argument);
    try {
        JsonConverter::Serialize(Gadget{});
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message names the member that can't be written, not just the outer type.
        EXPECT_THAT(e.what(), HasSubstr("Gadget.Where"));
    }
    EXPECT_THROW(JsonConverter::Deserialize<Gadget>(R"({"Where":[1,2,3]})"), std::invalid_argument);
    // A value held in std::any gives the same text as the typed call.
    EXPECT_EQ(ObjectToJsonStructureExtend::FromAny(std::any(Sample())).dump(), kSampleJson);
}

TEST(JsonPellam, ConverterUtilsTellsShapes) {
    // Any vector counts as a list whatever its element type; a string does not, although it is a
    // sequence too, and neither does an empty any.
    EXPECT_TRUE(ConverterUtils::IsList(std::any(std::vector<int>{})));
    EXPECT_TRUE(ConverterUtils::IsList(std::any(std::vector<Pet>{})));
    EXPECT_TRUE(ConverterUtils::IsList(std::any(std::vector<std::any>{})));
    EXPECT_FALSE(ConverterUtils::IsList(std::any(std::string("ab"))));
    EXPECT_FALSE(ConverterUtils::IsList(std::any()));
    EXPECT_TRUE(ConverterUtils::IsDictionary(typeid(std::map<std::string, Pet>)));
    EXPECT_FALSE(ConverterUtils::IsDictionary(std::any(Pet{})));
    // Text and single characters count as primitive along with numbers and booleans; records and
    // dates don't.
    for (const std::any& v : {std::any(1), std::any(2.5f), std::any(true), std::any('c'), std::any(std::string("t")), std::any(uint64_t{1})})
        EXPECT_TRUE(ConverterUtils::IsPrimitiveType(v)) << v.type().name();
    EXPECT_FALSE(ConverterUtils::IsPrimitiveType(std::any(Pet{})));
    EXPECT_FALSE(ConverterUtils::IsPrimitiveType(std::any(eng::DateTime{})));
    EXPECT_TRUE(ConverterUtils::IsOfType<int>(std::any(3)));
    // The held type must match exactly: 3 is an int and is not widened to int64_t.
    EXPECT_FALSE(ConverterUtils::IsOfType<int64_t>(std::any(3)));
    EXPECT_FALSE(ConverterUtils::IsOfType<int>(std::any()));

    // Moves loosely typed elements into a vector of the requested type and keeps their order. The
    // type passed in is the vector's, not the element's.
    const std::any list = ConverterUtils::ConvertList({std::any(Pet{"a", 1}), std::any(Pet{"b", 2})}, typeid(std::vector<Pet>));
    ASSERT_EQ(list.type(), typeid(std::vector<Pet>));
    EXPECT_EQ(std::any_cast<const std::vector<Pet>&>(list)[1].Name, "b");
    // Two different failures: int is no list type at all, while in the next line the list type is
    // fine but an int element can't be cast to Pet.
    EXPECT_THROW(ConverterUtils::ConvertList({std::any(1)}, typeid(int)), std::invalid_argument);
    EXPECT_THROW(ConverterUtils::ConvertList({std::any(1)}, typeid(std::vector<Pet>)), std::bad_any_cast);
}

}  // namespace
