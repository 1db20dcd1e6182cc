/*
 * Writes a small set of scenes to disk as JSON for each test and runs a headless engine on them.
 * SetUp points the engine's asset root at a scratch directory and fills it; a test then calls
 * Open, drives the screen with Click and Back, and checks where it arrives with Scene, ArriveAt
 * and Params. The engine reads the files when a scene is loaded, so a scene has to be rewritten
 * before it is opened. Asset root, resource cache and scene parameters are shared by the whole
 * process, so they are reset between tests.
 */
#pragma once
// The older menu screens in scenes of their own: a scratch asset root holding a
// "Main", "SceneList", older "GameList" and "Character" scene, each a UI root with
// its screen, its buttons and (unless asked otherwise) the small shop dialog, the
// real loading screen in "Loading", and empty "EndLess" and "Playing" scenes. The
// game's fonts and the shipped show models are linked from assets/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/ui/UiDriver.h"
#include "framework/scenes/SceneManager.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/Roots.h"

// Open has to come before run, Scene, ArriveAt and Back, since they use the runner it creates and
// there is none until then.
class OlderScreensTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        namespace fs = std::filesystem;
        root_ = td::test::scratchDir("td-older");
        // An aborted run may have left the directory behind, and creating a link that already
        // exists would throw.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Resources");
        fs::create_directories(root_ / "scenes");
        const fs::path real = fs::path(TD_ASSET_ROOT) / "Resources";
        for (const char* dir : {"Fonts", "Builtin", "CharacterShow"})
            fs::create_directory_symlink(real / dir, root_ / "Resources" / dir);
        // Read before the root is replaced, so TearDown can put it back for later tests.
        saved_ = eng::Paths::assetRoot();
        eng::Paths::setAssetRoot(root_);
        auto* params = Qv::Scenes::SceneManager::GetInstance();
        // The table is a singleton, so values left by an earlier test are overwritten with null.
        // That is still a stored entry: Params may return a null Json here rather than an empty
        // optional.
        for (const char* s : {"Loading", "GameList", "Character", "Playing", "EndLess"})
            params->SetSceneParams(s, nullptr);
        WriteScenes();
    }
    void TearDown() override {
        // The order matters: the engine goes first, while its resources and files still exist,
        // then the cache, so the next test does not get objects loaded from this root, and the
        // directory last, once the asset root no longer points at it.
        runner_.reset();
        eng::Resources::ClearCache();
        eng::Paths::setAssetRoot(saved_);
        // Symbolic links are removed and not followed, so the real asset folders stay untouched.
        std::filesystem::remove_all(root_);
        ProfileTest::TearDown();
    }

    // A new engine on the scene, its first frame run.
    eng::HeadlessRunner& Open(const std::string& scene) {
        // Ends the old engine before the new one is built; the assignment alone would construct
        // the second while the first is still alive. References returned by an earlier Open are
        // invalid after this.
        runner_.reset();
        runner_ = std::make_unique<eng::HeadlessRunner>(eng::EngineConfig{.headlessFrameTime = 0.02f});
        // A failed load is recorded, but the function goes on, because an ASSERT cannot be used
        // where a value is returned.
        EXPECT_TRUE(runner_->LoadScene(scene)) << scene;
        runner_->Step(1);
        return *runner_;
    }
    eng::HeadlessRunner& run() { return *runner_; }
    std::string Scene() const { return runner_->activeSceneName(); }
    // Runs frames until the scene is the active one; false when it did not come.
    bool ArriveAt(const std::string& scene) {
        // Thirty frames of 0.02 s, so a change of scene has 0.6 s to come about.
        return runner_->StepUntil([&] { return runner_->activeSceneName() == scene; }, 30);
    }

    void Click(const std::string& name) {
        EXPECT_TRUE(eng::ui::UiDriver::Click(name)) << name << ": " << eng::ui::UiDriver::lastError();
    }
    void Back() {
        // Back only queues the press; the frames that follow process it and let its effect show.
        run().input().Back();
        run().Step(2);
    }
    static std::optional<eng::Json> Params(const std::string& scene) {
        return Qv::Scenes::SceneManager::GetInstance()->GetSceneParams(scene);
    }

    // Rewrites a scene without its shop dialog.
    void WithoutShop(const std::string& scene) { WriteScreen(scene, false); }

    // A member of the fixture, so it exists before SetUp runs and lasts for the whole test, across
    // several Opens.
    eng::LogCapture logs;

private:
    // Builds one scene object. The components are passed as an array even when there is one, which
    // is why the calls have an extra pair of braces, and the children default to an empty array,
    // not null.
    static eng::Json Node(const std::string& name, eng::Json components, float x = 0, float y = 0,
                          eng::Json children = eng::Json::array()) {
        return {{"name", name},
                {"layer", 19},
                {"position", {x, y, 0}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
    }
    static eng::Json Label(const std::string& text) {
        return Node(
            text + "_Label",
            {{{"type", "UILabel"}, {"text", text}, {"fontSize", 20}, {"width", 100}, {"height", 30}, {"depth", 6}}});
    }
    // A clickable sprite; the sprite name lets tests see which tab is chosen.
    static eng::Json Button(const std::string& name, float x, float y, const std::string& sprite = "button",
                            bool label = false) {
        eng::Json children = eng::Json::array();
        // The label becomes a child named after the button, for example "Close_Button" would get
        // "Close_Button_Label".
        if (label) children.push_back(Label(name));
        return Node(name,
                    {{{"type", "UISprite"}, {"spriteName", sprite}, {"width", 110}, {"height", 40}, {"depth", 5}},
                     {{"type", "UICollider"}}},
                    x, y, std::move(children));
    }
    // Button names by scene; a name not listed gets the set of the character screen, and ScreenOf
    // falls back in the same way. "lvX_Button" has no number in it, unlike "lv_10_Button".
    static std::vector<std::string> Buttons(const std::string& scene) {
        if (scene == "Main") return {"Game_Button", "Game2_Button", "Resume_Button", "Quit_Button"};
        if (scene == "SceneList") return {"scene1_Button", "scene3_Button", "Back_Button"};
        if (scene == "GameList")
            return {"lv_1_Button", "lv_2_Button", "lv_10_Button", "lvX_Button", "Back_Button", "2_Scene_Button"};
        return {"Start_Button", "Back_Button", "Character_Button", "Character_Next_Button"};
    }
    static std::string ScreenOf(const std::string& scene) {
        if (scene == "Main") return "MainSceneButton";
        if (scene == "SceneList") return "SceneListButton";
        if (scene == "GameList") return "GameListButton";
        return "CharactorButton";
    }

    void WriteScreen(const std::string& scene, bool shop) {
        eng::Json children = eng::Json::array();
        children.push_back(Node("Camera", {{{"type", "UICamera"}}}, 0, 0));
        const std::vector<std::string> names = Buttons(scene);
        // Buttons stand 130 apart from x = -500, wider than their 110, so they do not overlap. The
        // six of "GameList" end at -500 + 5 x 130 = 150.
        for (size_t i = 0; i < names.size(); ++i)
            children.push_back(Button(names[i], -500.0f + 130.0f * static_cast<float>(i), 200));
        eng::Json screen{{"type", ScreenOf(scene)}};
        if (scene == "GameList") {
            // This tab starts with the "on" sprite, and the screen refers to it by path. The path
            // has to match the names of the root and the button, and the field must be set before
            // the screen is copied into the root node below.
            children.push_back(Button("1_Scene_Button", -500, 100, "scene_group_item_on"));
            screen["used"] = {{"ref", "UI Root/1_Scene_Button"}, {"component", "UISprite"}};
        }
        // Added with or without the dialog, so a test can press it when there is nothing to open.
        children.push_back(Button("Shop_Button", 500, 100));
        if (shop) {
            eng::Json tabs = eng::Json::array();
            // The cash tab starts as the chosen one and the diamond tab as the other, and both
            // carry labels; the sprite names tell a test which is on.
            tabs.push_back(Button("Shop_Pages_Call_Page_Cash_Button", -200, -200, "shop_page_item_on", true));
            tabs.push_back(Button("Shop_Pages_Call_Page_Diamond_Button", 0, -200, "shop_page_item_off", true));
            tabs.push_back(Button("Close_Button", 200, -200));
            children.push_back(Node("Shop_Dialog", eng::Json::array(), 0, 0, std::move(tabs)));
        }
        eng::Json rootNode =
            Node("UI Root",
                 {{{"type", "UIRoot"}, {"manualWidth", 1280}, {"manualHeight", 720}}, {{"type", "UIPanel"}}, screen}, 0,
                 0, std::move(children));
        Write("scenes/" + scene + ".json", eng::Json{{"objects", {rootNode}}}.dump(1));
    }

    void WriteScenes() {
        // The spelling has to match the file names written below and the names given to Open and
        // ArriveAt, "EndLess" included.
        Write("scenes/build.json",
              R"({"scenes": ["Loading", "Main", "SceneList", "GameList", "Character", "EndLess", "Playing"]})");
        for (const char* s : {"Main", "SceneList", "GameList", "Character"}) WriteScreen(s, true);
        // The real loading screen, hands "Data" on to its target.
        Write("scenes/Loading.json", R"({"objects": [{"name": "Loader", "components": [{"type": "Loading"}]}]})");
        // Empty scenes are enough as targets, since ArriveAt compares nothing but the active
        // scene's name.
        Write("scenes/EndLess.json", R"({"objects": []})");
        Write("scenes/Playing.json", R"({"objects": []})");
    }
    void Write(const std::string& rel, const std::string& text) {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // an engine reads it. Existing text is replaced, which WithoutShop relies on.
        std::ofstream(p) << text;
    }

    std::filesystem::path root_, saved_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
};
