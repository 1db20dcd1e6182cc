/*
 * Checks that marked fields are filled from the scene, from components and from stored preferences
 * when a component wakes. The sample component carries one field per case, with the markings
 * attached where it is registered, and its Awake runs the initialiser on itself. The fixture
 * prepares a few named objects and a preference file of its own, then adds the component. Results
 * are read from the fields and from the framework's log, whose steps show whether a search took
 * place.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/prefs/PrefStore.h"
#include "framework/initializers/Initializer.h"
#include "framework/initializers/attributes/ComponentInitAttribute.h"
#include "framework/initializers/attributes/GameObjectInitAttribute.h"
#include "framework/initializers/attributes/PrefInitAttribute.h"

namespace InitSamples {

class Light : public eng::Component {
    ENG_OBJECT(Light, eng::Component)
};

// Fills its marked fields when it wakes.
class Wired : public eng::Component {
    ENG_OBJECT(Wired, eng::Component)
    eng::Ref<eng::GameObject> door;
    // Given a value in Awake before the initialiser runs, to show what happens to a reference that
    // is already set.
    eng::Ref<eng::GameObject> preset;
    eng::Ref<Light> ownLight;
    eng::Ref<Light> doorLight;
    eng::Ref<Light> lampLight;
    eng::Ref<Light> nowhereLight;
    eng::Ref<Light> bareLight;
    eng::Ref<eng::GameObject> both;
    // Deliberately of a type that cannot refer to a scene object, although it is marked as one.
    int wrongHolder = 1;
    int lives = 0;
    int badDefault = 7;
    std::string nickname;
    float volume = 0;
    int plain = 3;

    // Static because Awake runs inside AddComponent, before a test has a pointer through which it
    // could set a field. It therefore has to be assigned before Make is called.
    static inline eng::GameObject* presetValue = nullptr;
    void Awake() override {
        preset = presetValue;
        Qv::Initializers::Initializer::Initialize(this, gameObject());
    }
};

}  // namespace InitSamples

using namespace InitSamples;
using namespace Qv::Initializers::Attributes;

ENG_REGISTER(InitSamples::Light) {}
ENG_REGISTER(InitSamples::Wired) {
    ENG_FIELD(door).Annotate(GameObjectInitAttribute("Door"));
    ENG_FIELD(preset).Annotate(GameObjectInitAttribute("Door"));
    ENG_FIELD(ownLight).Annotate(ComponentInitAttribute(ComponentType::Class));
    // Looks on the object held by the field named door, so it depends on that field having been
    // filled.
    ENG_FIELD(doorLight).Annotate(ComponentInitAttribute(ComponentType::Field, "door"));
    ENG_FIELD(lampLight).Annotate(ComponentInitAttribute(ComponentType::Find, "Lamp"));
    ENG_FIELD(nowhereLight).Annotate(ComponentInitAttribute(ComponentType::Find, "Nowhere"));
    ENG_FIELD(bareLight).Annotate(ComponentInitAttribute(ComponentType::Find, "Bare"));
    // Marked twice to see which marking wins. The scene lookup claims the field, and the string
    // default is not applied.
    ENG_FIELD(both).Annotate(GameObjectInitAttribute("Lamp")).Annotate(PrefInitAttribute("both", PrefType::String, std::string("x")));
    ENG_FIELD(wrongHolder).Annotate(GameObjectInitAttribute("Lamp"));
    ENG_FIELD(lives).Private().Annotate(PrefInitAttribute("lives", PrefType::Integer, 5));
    // Shares the key of lives but gives a string as the default of an Integer preference. No value
    // is stored under that key, so this default is what gets tried, and the field keeps its 7.
    ENG_FIELD(badDefault).Annotate(PrefInitAttribute("lives", PrefType::Integer, std::string("5")));
    // Given only a key, without a kind or a default; the test stores a string under it.
    ENG_FIELD(nickname).Annotate(PrefInitAttribute("nick"));
    ENG_FIELD(volume).Annotate(PrefInitAttribute("volume", PrefType::Float, 0.5f));
    ENG_FIELD(plain);
}

namespace {

class FieldInitializers : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives each test's file its own number, so preferences stored by one test cannot turn up
        // as values in the next.
        static std::atomic<int> n{0};
        file_ = eng::Paths::dataDir() / ("init-" + std::to_string(n++) + ".db");
        eng::PrefStore::resetGlobal(file_);
        doorObj = new eng::GameObject("Door");
        doorObj->AddComponent<Light>();
        lamp = new eng::GameObject("Lamp");
        lamp->AddComponent<Light>();
        bare = new eng::GameObject("Bare");
        holder = new eng::GameObject("Holder");
        // A static survives the test that set it; without this reset the next test could start
        // with a pointer into an engine that is gone.
        Wired::presetValue = nullptr;
    }
    void TearDown() override {
        // The global store is moved off the file before the file is deleted, so it is not left
        // pointing at a removed one.
        eng::PrefStore::resetGlobal();
        std::filesystem::remove(file_);
    }
    // The framework's log lines from the one starting with first to the next field's.
    std::vector<std::string> Steps(const std::string& first) {
        // Skips ahead to the wanted line, then collects until another field's first line appears.
        // The test for a non-empty result keeps the wanted line, which itself begins with "go
        // init", from ending the loop. The result is empty if the line was not logged.
        std::vector<std::string> out;
        for (const auto& l : log.lines()) {
            std::string text = l.text.substr(0, l.text.find(",\n File:"));
            if (!out.empty() && (text.rfind("go init", 0) == 0 || text.rfind("cp ", 0) == 0)) break;
            if (!out.empty() || text == first) out.push_back(text);
        }
        return out;
    }
    Wired* Make() {
        // The Light goes on first because Wired searches its own object while it is being added;
        // in the other order ownLight would find nothing. No engine step is needed before the
        // fields are checked.
        holder->AddComponent<Light>();
        return holder->AddComponent<Wired>();
    }

    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    eng::LogCapture log;
    std::filesystem::path file_;
    eng::GameObject *doorObj, *lamp, *bare, *holder;
};

TEST_F(FieldInitializers, FillSceneObjectsComponentsAndPreferencesAtCreation) {
    // Stored before Make, since the values are read once, as the component wakes.
    eng::PrefStore::global().setString("nick", "Ally");
    eng::PrefStore::global().setFloat("volume", 0.8f);
    Wired* w = Make();
    EXPECT_EQ(w->door.get(), doorObj);
    EXPECT_EQ(w->ownLight.get(), holder->GetComponent<Light>());
    EXPECT_EQ(w->doorLight.get(), doorObj->GetComponent<Light>());
    EXPECT_EQ(w->lampLight.get(), lamp->GetComponent<Light>());
    EXPECT_EQ(w->both.get(), lamp);
    EXPECT_EQ(w->lives, 5);  // no stored key: the default
    EXPECT_EQ(w->nickname, "Ally");
    EXPECT_FLOAT_EQ(w->volume, 0.8f);
    EXPECT_EQ(w->plain, 3);
}

TEST_F(FieldInitializers, ClaimingOrderAndWhatIsLeftAlone) {
    // Bare is used because the marking asks for Door, so a field overwritten by the search would
    // be noticed.
    Wired::presetValue = bare;
    Wired* w = Make();
    // A set reference is kept: the log shows the steps without "2".
    EXPECT_EQ(w->preset.get(), bare);
    EXPECT_TRUE(log.contains("go init set field:preset"));
    EXPECT_EQ(log.count("go init set field:"), 4u);  // door, preset, both, wrongHolder
    // One fewer than the fields tried: door, preset and both end with an object, while wrongHolder
    // ends with the error checked below.
    EXPECT_EQ(log.count("go:"), 3u);
    const std::vector<std::string> door = {"go init set field:door", "1", "2", "go:Door (eng.GameObject)"};
    const std::vector<std::string> preset = {"go init set field:preset", "1", "go:Bare (eng.GameObject)"};
    EXPECT_EQ(Steps("go init set field:door"), door);
    EXPECT_EQ(Steps("go init set field:preset"), preset);
    // Unknown object: logged with nothing after the colon, then unclaimed.
    EXPECT_TRUE(log.contains("cp field:,"));
    EXPECT_FALSE(w->nowhereLight);
    // An object without the component: claimed, unchanged.
    EXPECT_FALSE(w->bareLight);
    // A field that cannot hold a scene object: an error, then the other initialisers.
    EXPECT_TRUE(log.contains("GameObjectInitializer: field wrongHolder"));
    EXPECT_EQ(w->wrongHolder, 1);
    // A default of the wrong kind leaves the field, silently.
    EXPECT_EQ(w->badDefault, 7);
    EXPECT_FALSE(log.contains("badDefault"));

    // A null target must simply return; an exception here would fail the test.
    Qv::Initializers::Initializer::Initialize(static_cast<Wired*>(nullptr), nullptr);
}

}  // namespace
