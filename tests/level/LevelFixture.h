#pragma once
// A fresh profile (ProfileTest) plus a scratch asset root holding a small level:
// scenes 1 and 2 each have a background, start terrain, start platform "S" (length 10, start point
// at x = -2, on a ground slab of layer 16 whose top is at y = 0.9 and that runs under the whole level), body "lv_1"
// (length 50, a resettable obstacle, the bonus star, the finish), end platform "E", runners for both tiers, a clothes
// material, the shield and star effects, every sound template, and the level scenes with the controller, a recording
// HUD and a camera. Scenes run headless at 0.25 s a frame so that clock values come out exact.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/HeadlessRunner.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"
#include "tests/level/RecordingHud.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/Roots.h"
#include "tests/support/StandInSounds.h"

class LevelTest : public ProfileTest {
protected:
    static constexpr float kFrame = 0.25f;
    float frameTime_ = kFrame;  // a test of motion may ask for shorter frames before Open
    uint64_t seed_ = 1;         // the engine's random seed, for a test of random choices

    void SetUp() override {
        ProfileTest::SetUp();
        root_ = td::test::scratchDir("td-level");
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Resources");
        std::filesystem::create_directories(root_ / "scenes");
        saved_ = eng::Paths::assetRoot();
        eng::Paths::setAssetRoot(root_);
        WriteLevel();
        WriteStandInSounds(root_);
        for (const char* name : {"Playing", "Playing_low", "Endless", "Noviceguidance"}) WriteLevelScene(name, "");
        Write("scenes/Loading.json", R"({"objects": []})");
        Write("scenes/build.json", R"({"scenes": ["Loading", "Main", "GameList", "Character", "Playing", "Playing_low",
                                                  "Endless", "Noviceguidance"]})");
    }

    void TearDown() override {
        runner_.reset();
        eng::Resources::ClearCache();
        eng::Paths::setAssetRoot(saved_);
        std::filesystem::remove_all(root_);
        ProfileTest::TearDown();
    }

    void Write(const std::string& rel, const std::string& text) {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    void Remove(const std::string& rel) { std::filesystem::remove(root_ / rel); }

    // A level scene: the controller (with `settings`, JSON members to add), the HUD,
    // a recorder, the camera and the touch listener.
    // `extra` adds scene objects (JSON, each followed by a comma).
    void WriteLevelScene(const std::string& name, const std::string& settings, const std::string& extra = "") {
        const std::string low = name == "Playing_low" ? R"("low": true, )" : "";
        const std::string endless =
            name == "Endless" ? R"("isEndless": true, "Start_Position": {"ref": "EndlessStart"}, )" : "";
        const std::string tutorial = name == "Noviceguidance" ? R"("freshman": true, )" : "";
        Write("scenes/" + name + ".json", R"({"objects": [)" + extra + R"(
          {"name": "HUD", "components": [{"type": "RecordingHud", "booster": {"ref": "HUD/daoju"},
                                          "transition": {"ref": "HUD/Transition", "component": "TransitionPageStandIn"}}],
           "children": [{"name": "daoju"},
                        {"name": "Transition", "components": [{"type": "TransitionPageStandIn", "enabled": false}]}]},
          {"name": "EndlessStart", "position": [0, 1, 0]},
          {"name": "Replay", "components": [{"type": "ReplayController"}]},
          {"name": "Main Camera", "components": [{"type": "SmoothFollow"}]},
          {"name": "GameController", "components": [
            {"type": "GameController", )" + low +
                                              endless + tutorial + settings +
                                              R"("ui": {"ref": "HUD", "component": "RecordingHud"},
             "replay": {"ref": "Replay"}, "camera": {"ref": "Main Camera"}},
            {"type": "FingerListenner"}, {"type": "TextController"}]}
        ]})");
    }

    // Loads the scene and runs its first frame.
    eng::HeadlessRunner& Open(const std::string& scene) {
        runner_.reset();  // one engine at a time: the old one goes first
        runner_ =
            std::make_unique<eng::HeadlessRunner>(eng::EngineConfig{.headlessFrameTime = frameTime_, .seed = seed_});
        EXPECT_TRUE(runner_->LoadScene(scene)) << scene;
        runner_->Step(1);  // the scene's first frame
        return *runner_;
    }
    eng::HeadlessRunner& run() { return *runner_; }
    // Ends the scene and the game: the next opening reads the profile from the store.
    void CloseAndRestart() {
        runner_.reset();
        restart();
    }

    GameController* game() const { return GameController::instance.get(); }
    RecordingHud* hud() const { return dynamic_cast<RecordingHud*>(game()->ui.get()); }
    ThirdPersonController* player() const { return game()->playerController.get(); }

    // The first touch, on the left half.
    void Touch() { run().Tap({100, 100}); }
    eng::Vector3 at(const std::string& path) { return run().Find(path)->transform()->position(); }
    int storedInt(const std::string& key) { return store().ReadInt(key); }

    // The level's templates as the fixture makes them (over any a test changed).
    void WriteLevel() {
        for (const std::string scene : {"1", "2"}) {
            const std::string dir = "Resources/Scenes/" + scene + "/";
            Write(dir + "Background.prefab.json", R"({"name": "Background"})");
            Write(dir + "Start_Terrain.prefab.json", R"({"name": "Start_Terrain"})");
            Write(dir + "S.prefab.json", R"({"name": "S",
          "components": [{"type": "Attribute", "Length": 10, "start": {"ref": "P"}, "end": {"ref": "P"}}],
          "children": [{"name": "P", "components": [{"type": "PlatForm"}]}, {"name": "start", "position": [-2, 1, 0]},
                       {"name": "Ground", "layer": 16, "position": [-100, 0.4, 0],
                        "components": [{"type": "BoxCollider", "size": [400, 1, 10]}]}]})");
            Write(dir + "E.prefab.json", R"({"name": "E",
          "components": [{"type": "Attribute", "Length": 5, "start": {"ref": "P"}, "end": {"ref": "P"}}],
          "children": [{"name": "P", "components": [{"type": "PlatForm"}]}]})");
            // The tutorial plays a body of its own; here the same one.
            const std::string body = R"({"name": "lv_1",
          "components": [{"type": "Attribute", "Length": 50, "start": {"ref": "First"}, "end": {"ref": "Last"}}],
          "children": [
            {"name": "First", "components": [{"type": "PlatForm"}]},
            {"name": "Last", "position": [-48, 0, 0], "components": [{"type": "PlatForm"}]},
            {"name": "Swing", "position": [-20, 2, 0], "components": [{"type": "Reset"}],
             "children": [{"name": "Arm", "position": [0, -1, 0]}]},
            {"name": "Star", "position": [-30, 1, 0],
             "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}, {"type": "StarTrigger", "speed": [0, 1, 0]}]},
            {"name": "Finish", "position": [-45, 1, 0],
             "components": [{"type": "BoxCollider", "size": [1, 4, 4], "isTrigger": true}, {"type": "Win"}, {"type": "Winreset"}]}
          ]})";
            Write(dir + "lv_1.prefab.json", body);
            Write(dir + "tutorial.prefab.json", body);
        }
        const std::string runner = R"({"name": "Runner",
          "components": [{"type": "ThirdPersonController"}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                         {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [0.5, 1, 0.5]}],
          "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]},
                       {"name": "Trail", "components": [{"type": "TrailRenderer"}]}]})";
        for (int c = 1; c <= 4; ++c) {
            Write("Resources/Character/character_0" + std::to_string(c) + ".prefab.json", runner);
            Write("Resources/Character_low/character_0" + std::to_string(c) + ".prefab.json", runner);
            Write("Resources/Character/Cloth/" + std::to_string(c) + "/1.mat.json", R"({"color": [0.5, 0.5, 0.5, 1]})");
        }
        Write("Resources/ItemEffect/2.prefab.json",
              R"({"name": "Shield", "components": [{"type": "follow"}, {"type": "shinning"}]})");
        Write("Resources/Effects/Star.prefab.json", R"({"name": "StarEffect", "components": [{"type": "follow"}]})");
    }

private:
    std::filesystem::path root_, saved_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
};
