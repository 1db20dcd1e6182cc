#pragma once
// The game's real screens over a small level. A fresh profile and scripted host
// (ProfileTest), and a scratch asset root that holds the game's own scenes and UI
// (linked from assets/) beside a test level for scenes 1 to 4: start platform "S"
// (length 10, start point at x = -2, on a ground slab of layer 16 whose top is at
// y = 0.9 and that runs under the whole level), body "lv_1" (length 50, the bonus star at
// x = -40, the finish at x = -55 in the world), end platform "E", runners, clothes,
// effects and every sound. Frames are 0.25 s, so clock values come out exact.
//
// Widgets are clicked by name through the toolkit's hit test (UiDriver), so a
// hidden or covered button cannot be pressed here either.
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
#include "engine/analytics/Analytics.h"
#include "engine/ui/UiDriver.h"
#include "framework/scenes/SceneManager.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/Roots.h"
#include "tests/support/StandInSounds.h"
#include "ui/hud/PlayingButtonListenner.h"

// The types of the "Shop_Open" analytics events, in order, from start() to stop().
class ShopOpenLog {
public:
    std::vector<std::string> types;
    void start() {
        sink_ = eng::Analytics::addSink([this](const eng::AnalyticsEvent& e) {
            if (e.name == "Shop_Open")
                if (const std::string* t = e.param("type")) types.push_back(*t);
        });
    }
    void stop() { eng::Analytics::removeSink(sink_); }

private:
    int sink_ = -1;
};

class HudTest : public ProfileTest {
protected:
    static constexpr float kFrame = 0.25f;
    static constexpr eng::Vector3 kFinish{-55, 0.5f, 0};
    static constexpr eng::Vector3 kBonusStar{-40, 1, 0};

    void SetUp() override {
        ProfileTest::SetUp();
        namespace fs = std::filesystem;
        root_ = td::test::scratchDir("td-hud");
        fs::remove_all(root_);
        fs::create_directories(root_ / "Resources");
        fs::create_directories(root_ / "scenes");
        saved_ = eng::Paths::assetRoot();
        const fs::path real = fs::path(TD_ASSET_ROOT);
        for (const char* dir : {"UI", "Fonts", "Builtin", "Textures"})
            fs::create_directory_symlink(real / "Resources" / dir, root_ / "Resources" / dir);
        if (realContent_) {
            // The menus show the game's own models, clothes, effects and sounds; the
            // runner templates stay stand-ins around them.
            for (const char* dir : {"Effects", "ItemEffect", "Audio"})
                fs::create_directory_symlink(real / "Resources" / dir, root_ / "Resources" / dir);
            for (const char* dir : {"Character", "Character_low"}) {
                fs::create_directories(root_ / "Resources" / dir);
                for (const auto& e : fs::directory_iterator(real / "Resources" / dir))
                    if (e.is_directory())
                        fs::create_directory_symlink(e.path(), root_ / "Resources" / dir / e.path().filename());
            }
        } else {
            // The scenes' emoticons; the other effects are the test level's own.
            fs::create_directories(root_ / "Resources/Effects");
            for (const char* dir : {"Emoticon", "Materials", "Textures"})
                fs::create_directory_symlink(real / "Resources/Effects" / dir, root_ / "Resources/Effects" / dir);
        }
        for (const auto& entry : fs::directory_iterator(real / "scenes"))
            fs::create_symlink(entry.path(), root_ / "scenes" / entry.path().filename());
        eng::Paths::setAssetRoot(root_);
        WriteLevel();
        if (!realContent_) WriteStandInSounds(root_);
        host->answer("isFullScreenSmallIsShowing", false);
        // The table lives for the process; a stored null reads as "nothing asked yet".
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Loading", nullptr);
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

    // A new engine on the scene, its first frame run.
    eng::HeadlessRunner& Open(const std::string& scene, int screenWidth = 1280, int screenHeight = 720) {
        runner_.reset();
        runner_ = std::make_unique<eng::HeadlessRunner>(
            eng::EngineConfig{.headlessFrameTime = kFrame, .screenWidth = screenWidth, .screenHeight = screenHeight});
        EXPECT_TRUE(runner_->LoadScene(scene)) << scene;
        runner_->Step(1);
        return *runner_;
    }
    eng::HeadlessRunner& run() { return *runner_; }
    // Ends the engine and its scene.
    void Close() { runner_.reset(); }

    // Set before SetUp: the game's runners, clothes, effects and sounds in place of
    // the stand-ins (the level pieces stay the test's).
    bool realContent_ = false;

    GameController* game() const { return GameController::instance.get(); }
    PlayingButtonListenner* hud() const { return dynamic_cast<PlayingButtonListenner*>(game()->ui.get()); }
    ThirdPersonController* runner() const { return game()->playerController.get(); }

    // A click on the widget of that name; fails the test when it cannot be clicked.
    void Click(const std::string& name) {
        EXPECT_TRUE(eng::ui::UiDriver::Click(name)) << name << ": " << eng::ui::UiDriver::lastError();
    }
    bool Shown(const std::string& name) { return eng::ui::UiDriver::IsShown(name); }
    std::string Text(const std::string& name) { return eng::ui::UiDriver::LabelText(name).value_or("<none>"); }
    // The first touch, on the left half, as the player starts a level.
    void Touch() { run().Tap({100, 100}); }
    // The phone's back key: down for a frame, then up.
    void Back() {
        run().input().Back();
        run().Step(2);
    }
    // The runner reaches the finish through its trigger.
    void RunToFinish() {
        runner()->transform()->setPosition(kFinish);
        run().Step(1);
    }
    // Falls below the level and stays there until the controller counts the death.
    void FallToDeath() {
        runner()->transform()->setPosition({-25, -7, 0});
        ASSERT_TRUE(run().StepUntil([&] { return game()->player_die; }, 20));
    }
    // The scene the last change of scene asked "Loading" for.
    std::string loadingTarget() {
        auto p = Qv::Scenes::SceneManager::GetInstance()->GetSceneParams("Loading");
        return p && p->is_object() && p->contains("Scene") ? (*p)["Scene"].get<std::string>() : "";
    }

private:
    void WriteLevel() {
        for (int s = 1; s <= 4; ++s) {
            const std::string dir = "Resources/Scenes/" + std::to_string(s) + "/";
            Write(dir + "Background.prefab.json", R"({"name": "Background"})");
            Write(dir + "Start_Terrain.prefab.json", R"({"name": "Start_Terrain"})");
            // The endless scene's start area wears the first scene's ground.
            for (const char* m : {"ground", "top", "water"})
                Write(dir + "Materials/" + m + ".mat.json", R"({"shader": "Diffuse", "color": [0.5, 0.5, 0.5, 1]})");
            // The scene's own sky and fog, as the endless scene places them.
            std::filesystem::create_symlink(std::filesystem::path(TD_ASSET_ROOT) / dir / "Atmosphere.prefab.json",
                                            root_ / dir / "Atmosphere.prefab.json");
            Write(dir + "S.prefab.json", R"({"name": "S",
          "components": [{"type": "Attribute", "Length": 10, "start": {"ref": "P"}, "end": {"ref": "P"}}],
          "children": [{"name": "P", "components": [{"type": "PlatForm"}]}, {"name": "start", "position": [-2, 1, 0]},
                       {"name": "Ground", "layer": 16, "position": [-100, 0.4, 0],
                        "components": [{"type": "BoxCollider", "size": [400, 1, 10]}]}]})");
            Write(dir + "E.prefab.json", R"({"name": "E",
          "components": [{"type": "Attribute", "Length": 5, "start": {"ref": "P"}, "end": {"ref": "P"}}],
          "children": [{"name": "P", "components": [{"type": "PlatForm"}]}]})");
            // The ten bodies, and the tutorial's own (the same stand-in).
            for (const std::string name : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "tutorial"})
                Write(dir + (name == "tutorial" ? name : "lv_" + name) + ".prefab.json", R"({"name": "lv",
          "components": [{"type": "Attribute", "Length": 50, "start": {"ref": "First"}, "end": {"ref": "Last"}}],
          "children": [
            {"name": "First", "components": [{"type": "PlatForm"}]},
            {"name": "Last", "position": [-48, 0, 0], "components": [{"type": "PlatForm"}]},
            {"name": "Star", "position": [-30, 1, 0],
             "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}, {"type": "StarTrigger", "speed": [0, 1, 0]}]},
            {"name": "Finish", "position": [-45, 1, 0],
             "components": [{"type": "BoxCollider", "size": [1, 4, 4], "isTrigger": true}, {"type": "Win"}, {"type": "Winreset"}]}
          ]})");
        }
        const std::string runner = R"({"name": "Runner",
          "components": [{"type": "ThirdPersonController"}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                         {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [0.5, 1, 0.5]}],
          "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]},
                       {"name": "Trail", "components": [{"type": "TrailRenderer"}]}]})";
        for (int c = 1; c <= 4; ++c) {
            Write("Resources/Character/character_0" + std::to_string(c) + ".prefab.json", runner);
            Write("Resources/Character_low/character_0" + std::to_string(c) + ".prefab.json", runner);
            for (int cl = 1; cl <= 3 && !realContent_; ++cl)
                Write("Resources/Character/Cloth/" + std::to_string(c) + "/" + std::to_string(cl) + ".mat.json",
                      R"({"color": [0.5, 0.5, 0.5, 1]})");
        }
        if (realContent_) return;
        Write("Resources/ItemEffect/2.prefab.json",
              R"({"name": "Shield", "components": [{"type": "follow"}, {"type": "shinning"}]})");
        Write("Resources/Effects/Star.prefab.json", R"({"name": "StarEffect", "components": [{"type": "follow"}]})");
        Write("Resources/Effects/Splash.prefab.json", R"({"name": "SplashEffect"})");
    }

    std::filesystem::path root_, saved_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
};
