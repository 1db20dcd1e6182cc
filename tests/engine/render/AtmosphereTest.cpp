/*
 * Checks which atmosphere is in force and how much of it reaches each camera's pass. The fixture's
 * engine renders into a backend that appends every pass to a vector, so a test sets up objects,
 * calls Step and reads the passes. Passes pile up over the steps until a test clears them. The
 * last test builds a node from JSON instead and looks at how a bad fog range is refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectBuilder.h"
#include "engine/Transform.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderModule.h"

namespace {

// Keeps the passes it is handed.
class PassRecorder : public eng::HeadlessBackend {
public:
    explicit PassRecorder(std::vector<eng::CameraPass>& out) : out_(out) {}
    // Stores a copy, so the pass can be read after the step is over.
    void drawCamera(const eng::CameraPass& pass) override { out_.push_back(pass); }

private:
    std::vector<eng::CameraPass>& out_;
};

class AtmosphereTest : public ::testing::Test {
protected:
    // Declared before the engine on purpose: members are destroyed in reverse order, so the vector
    // outlives the backend that holds a reference to it.
    std::vector<eng::CameraPass> passes;
    eng::Engine engine{eng::EngineConfig{}};
    eng::RenderModule* render = static_cast<eng::RenderModule*>(
        engine.AddModule(std::make_unique<eng::RenderModule>(std::make_unique<PassRecorder>(passes))));

    static eng::Atmosphere* air(const char* name, int priority, eng::Color zenith) {
        auto* a = (new eng::GameObject(name))->AddComponent<eng::Atmosphere>();
        a->priority = priority;
        a->zenith = zenith;
        return a;
    }
    static eng::Camera* camera(const char* name, eng::CameraClearFlags flags, bool ortho) {
        auto* c = (new eng::GameObject(name))->AddComponent<eng::Camera>();
        c->clearFlags = flags;
        c->orthographic = ortho;
        return c;
    }
};

// The highest priority rules, the first enabled among equals; a disabled or
// destroyed one steps aside.
TEST_F(AtmosphereTest, TheHighestPriorityThenTheFirstEnabledRules) {
    EXPECT_EQ(eng::Atmosphere::current(), nullptr);
    eng::Atmosphere* meadow = air("Meadow", 0, {0, 0, 1, 1});
    eng::Atmosphere* desert = air("Desert", 0, {1, 0, 0, 1});
    EXPECT_EQ(eng::Atmosphere::current(), meadow) << "equals: the first enabled";
    eng::Atmosphere* course = air("Course", 1, {0, 1, 0, 1});
    EXPECT_EQ(eng::Atmosphere::current(), course);
    course->setEnabled(false);
    EXPECT_EQ(eng::Atmosphere::current(), meadow);
    course->setEnabled(true);
    EXPECT_EQ(eng::Atmosphere::current(), course) << "back on, its priority rules again";
    // No Step runs before the check below, so current() has to pass over the destroyed object
    // without waiting for the engine's next step.
    eng::Destroy(meadow->gameObject());
    course->gameObject()->SetActive(false);
    EXPECT_EQ(eng::Atmosphere::current(), desert) << "a destroyed one and an inactive object step aside at once";
    eng::Destroy(desert->gameObject());
    eng::Destroy(course->gameObject());
    engine.Step();
    EXPECT_EQ(eng::Atmosphere::current(), nullptr);
}

// Perspective cameras get the fog; only those that clear to the skybox get the sky;
// orthographic ones (menus, HUD) get neither, nor does any camera without an atmosphere.
TEST_F(AtmosphereTest, PassesCarrySkyAndFogByTheCamerasKind) {
    // The depths fix the drawing order, so passes[0] is NoSky, passes[1] is Sky and passes[2] is
    // Ui. Ui also clears to the skybox, so only its projection can be what denies it the sky.
    camera("NoSky", eng::CameraClearFlags::SolidColor, false)->depth = 0;
    camera("Sky", eng::CameraClearFlags::Skybox, false)->depth = 1;
    camera("Ui", eng::CameraClearFlags::Skybox, true)->depth = 2;
    engine.Step();
    ASSERT_EQ(passes.size(), 3u);
    for (const auto& p : passes) EXPECT_FALSE(p.sky.enabled || p.fog.enabled) << "no atmosphere yet";

    eng::Atmosphere* a = air("Air", 0, {0.1f, 0.2f, 0.3f, 1});
    a->fogStart = 20;
    a->fogEnd = 90;
    a->fogColor = {0.9f, 0.8f, 0.7f, 1};
    // Without this, indexes 0 to 2 would still be the passes of the first step, drawn before there
    // was an atmosphere.
    passes.clear();
    engine.Step();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_FALSE(passes[0].sky.enabled);
    EXPECT_TRUE(passes[0].fog.enabled);
    EXPECT_TRUE(passes[1].sky.enabled);
    EXPECT_EQ(passes[1].sky.zenith, (eng::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(passes[1].fog.enabled);
    EXPECT_EQ(passes[1].fog.start, 20.0f);
    EXPECT_EQ(passes[1].fog.end, 90.0f);
    EXPECT_EQ(passes[1].fog.color, (eng::Color{0.9f, 0.8f, 0.7f, 1}));
    EXPECT_FALSE(passes[2].sky.enabled || passes[2].fog.enabled) << "orthographic";

    a->fog = false;
    passes.clear();
    engine.Step();
    EXPECT_FALSE(passes[1].fog.enabled);
    EXPECT_TRUE(passes[1].sky.enabled);
}

TEST(AtmosphereDataTest, FogMustEndBeyondItsStart) {
    eng::Engine engine{eng::EngineConfig{}};
    // The fields are spliced in after the type, inside the component's braces, so they must be a
    // valid JSON member list without a trailing comma.
    auto build = [](const char* fields) {
        const std::string node =
            std::string(R"({"name": "Air", "components": [{"type": "Atmosphere", )") + fields + "}]}";
        return eng::ObjectBuilder::BuildNode(eng::Json::parse(node), "sky.prefab.json", nullptr);
    };
    try {
        // Equal values are the edge case: a fog from 50 to 50 has no depth and is refused. The
        // error must name both the file and the field.
        build(R"("fogStart": 50, "fogEnd": 50)");
        ADD_FAILURE() << "built";
    } catch (const eng::DataError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("sky.prefab.json"), std::string::npos) << what;
        EXPECT_NE(what.find("\"fogEnd\""), std::string::npos) << what;
    }
    // The range 50 to 10 runs backwards, yet it builds because the fog is off.
    EXPECT_NE(build(R"("fog": false, "fogStart": 50, "fogEnd": 10)"), nullptr) << "no fog, no rule";
}

}  // namespace
