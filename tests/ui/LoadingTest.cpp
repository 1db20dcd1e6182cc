// The splash and the loading screen through their real scenes: the first start of
// a process, the table every later change of scene leaves under "Loading", and
// what happens with a table that is wrong.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/HudFixture.h"
#include "ui/start/Loading.h"
#include "ui/start/StartGame.h"

namespace {

class LoadingTest : public HudTest {
protected:
    // The table is a singleton that outlives the opened scenes: tests fill it before Open and read
    // it after the change of scene.
    Qv::Scenes::SceneManager& table() { return *Qv::Scenes::SceneManager::GetInstance(); }
    // Runs until the scene is active (or the frames run out).
    bool Reaches(const std::string& scene, int frames) {
        return run().StepUntil([&] { return run().activeSceneName() == scene; }, frames);
    }
    // Looked up anew on each call because a change of scene replaces the object; use it while the
    // loading scene is the active one.
    Loading* screen() { return run().Find("UI Root")->GetComponent<Loading>(); }
};

TEST_F(LoadingTest, TheSplashLeadsToLoadingAndTheFirstLoadingToMainAfterFiveSeconds) {
    Open("Splash");
    EXPECT_EQ(run().activeSceneName(), "Splash");
    run().Step(1);  // 0.5 s after the first frame
    ASSERT_TRUE(Reaches("Loading", 2));
    run().Step(1);
    EXPECT_EQ(host->count("getTime"), 2u) << "once by the profile, once by the loading screen";
    // This test stores no table for "Loading", and the flag is true; the test with stored tables
    // expects false.
    EXPECT_TRUE(screen()->jia);
    // A tip from 1 to 9 is on show.
    const std::string tip = Text("UI Root/TipBox/Tip");
    bool known = false;
    // Which tip appears is not fixed, so the shown text is compared with all nine and one match is
    // enough.
    for (int n = 1; n <= 9; ++n) known |= tip == env().getTips(n)->text;
    EXPECT_TRUE(known) << tip;

    // Still on the loading screen after 4.5 more seconds, which checks the wait from below; the
    // few frames that follow carry it over the limit.
    run().StepSeconds(4.5f);
    EXPECT_EQ(run().activeSceneName(), "Loading");
    ASSERT_TRUE(Reaches("Main", 8));
    EXPECT_FALSE(table().GetSceneParams("Main").has_value()) << "nothing is stored for Main";
}

TEST_F(LoadingTest, TheStoredTableNamesTheTargetAndHandsItsData) {
    struct Case {
        const char* what;
        eng::Json stored;
        const char* target;
        // An empty optional skips the check, whereas an empty Json expects a stored null. The two
        // must not be swapped.
        std::optional<eng::Json> targetParams;  // what the target finds stored for itself
    };
    // Stored once, before the loop, so the cases build on each other: the first replaces "earlier"
    // with its data, the second replaces that with null, and the third, having no Data, must still
    // find that null. Reordering them changes what they prove.
    table().SetSceneParams("Main", eng::Json("earlier"));
    const Case cases[] = {
        {"a target with data", eng::Json{{"Scene", "Main"}, {"Data", {{"scene_num", 3}}}}, "Main",
         eng::Json{{"scene_num", 3}}},
        {"a null Data replaces what was there", eng::Json{{"Scene", "Main"}, {"Data", nullptr}}, "Main", eng::Json()},
        {"no Data leaves it", eng::Json{{"Scene", "Main"}}, "Main", eng::Json()},
        {"another scene", eng::Json{{"Scene", "Playing"}}, "Playing", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table().SetSceneParams("Loading", c.stored);
        // Removing a file that is already gone is no error, so repeating this in each pass does no
        // harm.
        std::filesystem::remove(eng::Paths::assetRoot() / "scenes" / "Endless.json");  // every build scene has a file now
        Open("Loading");
        EXPECT_FALSE(screen()->jia);
        ASSERT_TRUE(Reaches(c.target, 6));
        if (c.targetParams) {
            auto got = table().GetSceneParams(c.target);
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, *c.targetParams);
        }
    }
    // Counted after all the passes, so the total of one covers the four loadings together.
    EXPECT_EQ(host->count("getTime"), 1u) << "only the profile asked; no loading screen did";
}

TEST_F(LoadingTest, AWrongTableIsReportedAndMainIsLoadedInstead) {
    struct Case {
        const char* what;
        eng::Json stored;
    };
    // Each entry is wrong in a different way: the value is no object, the key is missing, the key
    // has the wrong type, the name is not in the build list, or the name is listed but has no
    // file.
    const Case cases[] = {
        {"not a table", eng::Json("Playing")},
        {"no Scene", eng::Json{{"Data", 1}}},
        {"a Scene that is no text", eng::Json{{"Scene", 4}}},
        {"a scene outside the build", eng::Json{{"Scene", "Nowhere"}}},
        {"a scene of the build without its file", eng::Json{{"Scene", "Endless"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each pass and before Open, so a line logged for one case cannot satisfy the
        // next.
        eng::LogCapture log;
        table().SetSceneParams("Loading", c.stored);
        std::filesystem::remove(eng::Paths::assetRoot() / "scenes" / "Endless.json");  // every build scene has a file now
        Open("Loading");
        EXPECT_TRUE(Reaches("Main", 8));
        bool named = false;
        // One and the same log line has to carry the "Loading" tag and mention Main; a line from
        // elsewhere that names Main does not count.
        for (const auto& l : log.lines()) named |= l.text.find("Main") != std::string::npos && l.tag == "Loading";
        EXPECT_TRUE(named) << "the loading screen says what it did";
    }
}

TEST_F(LoadingTest, OneProgressSpriteIsLitEveryFifthOfASecond) {
    table().SetSceneParams("Loading", eng::Json{{"Scene", "Main"}});
    Open("Loading");
    Loading* l = screen();
    l->setEnabled(false);  // stepped by hand below
    // Gives the index of the lit sprite when exactly one has full alpha. None or several give -1,
    // which matches no expected value.
    auto lit = [&] {
        int on = -1, count = 0;
        for (size_t i = 0; i < l->loads.size(); ++i)
            if (l->loads[i]->alpha() == 1) {
                on = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? on : -1;
    };
    // The sprite is the number of whole fifths of a second, starting over after eight: 0.39 s
    // gives 1, 1.4 s gives 7, 1.6 s would be 8 and gives 0, and 1.85 s gives 1.
    const std::pair<float, int> times[] = {{0, 0}, {0.2f, 1}, {0.39f, 1}, {1.4f, 7}, {1.6f, 0}, {1.85f, 1}};
    for (auto [t, sprite] : times) {
        // Update adds the frame time before it picks the sprite, so that time is taken off first
        // to land on t.
        l->t = t - eng::Time::deltaTime();
        l->Update();
        EXPECT_EQ(lit(), sprite) << t;
    }
}

TEST_F(LoadingTest, TheLogoFitsTheScreenEachTimeTheSplashIsEnabled) {
    // The expected scale is the smaller of width / 1280 and height / 720: 640x720 gives min(0.5,
    // 1) = 0.5 and 1280x360 gives min(1, 0.5) = 0.5.
    const std::tuple<int, int, float> screens[] = {{1280, 720, 1}, {640, 720, 0.5f}, {1280, 360, 0.5f}, {2560, 1440, 2}};
    for (auto [w, h, s] : screens) {
        Open("Splash", w, h);
        auto* splash = run().Find("UI Root")->GetComponent<StartGame>();
        eng::Transform* logo = splash->LogoTrans.get();
        EXPECT_FLOAT_EQ(logo->localScale().x, s) << w << "x" << h;
        // Enabling the splash again applies the factor to the scale it already has, so 0.5 becomes
        // 0.25 and 2 becomes 4.
        splash->setEnabled(false);
        splash->setEnabled(true);
        EXPECT_FLOAT_EQ(logo->localScale().y, s * s) << "multiplied again, not set";
    }
}

}  // namespace
