// The HUD's smaller behaviours on the real scenes: the clock and the title texts,
// the transition page's timing, the achievement queue, the floating label on real
// time, and the booster button's rules.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/UILabel.h"
#include "level/endless/EndlessManager.h"
#include "profile/constant/MyAchievement.h"
#include "profile/info/Achievement.h"
#include "profile/info/Item.h"
#include "profile/info/Level.h"
#include "tests/support/Roots.h"
#include "tests/ui/HudFixture.h"
#include "ui/hud/AchievementDialog.h"
#include "ui/hud/CheckoutPage.h"
#include "ui/hud/VexaBackPage.h"
#include "ui/hud/VexaTransitionPage.h"
#include "ui/tweens/TweenAnchor.h"
#include "ui/widgets/dispear.h"

namespace {

// Works directly on the HUD's own parts, often setting a value and calling one method, where a
// played level would take longer or could not reach the case. Scenes still open through the shared
// fixture, so the widgets are the real ones.
class HudPiecesTest : public HudTest {
protected:
    bool On(const std::string& path) {
        eng::Transform* t = hud()->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    // Null when the scene's HUD has no clock, as on the tutorial; a caller that opens such a scene
    // must check it.
    eng::ui::UILabel* Clock() { return hud()->time_recorder.get(); }
};

TEST_F(HudPiecesTest, TheClockCountsDownInWhiteThenRedAndReadsOvertime) {
    Open("Playing");
    struct Case {
        int seconds;
        const char* text;
        bool red;
    };
    // The edges matter: 6 is still white and 5 is the first red value. Zero is not shown as
    // "00:00" but as "Overtime". Minutes and seconds are padded to two digits: 125 = 2 x 60 + 5
    // gives "02:05".
    const Case cases[] = {{600, "10:00", false}, {125, "02:05", false}, {6, "00:06", false},
                          {5, "00:05", true},    {1, "00:01", true},    {0, "Overtime", true}};
    for (const Case& c : cases) {
        hud()->setTime(c.seconds);
        EXPECT_EQ(Clock()->text, c.text);
        EXPECT_EQ(Clock()->color, c.red ? (eng::Color{1, 0, 0, 1}) : (eng::Color{1, 1, 1, 1})) << c.seconds;
    }
    // The controller's own clock: one second before the target time, then over it.
    Touch();
    // A frame lasts 0.25 s. The first step leaves 1 s, three more leave 0.25 s, which still reads
    // as 1, and the fifth leaves exactly 0. Quarters are exact in a float, so the last comparison
    // does not depend on rounding.
    game()->last_time = static_cast<float>(game()->current_time) - 1.25f;
    run().Step(1);
    EXPECT_EQ(Clock()->text, "00:01");
    run().Step(3);  // the last second, rounded up
    EXPECT_EQ(Clock()->text, "00:01");
    run().Step(1);  // exactly on the target time
    EXPECT_EQ(Clock()->text, "Overtime");
}

TEST_F(HudPiecesTest, TheClockStaysUntouchedInEndlessModeAndOnTheTutorial) {
    for (const char* scene : {"Endless", "Noviceguidance"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        Touch();
        // Endless mode may have a label that must not change; the tutorial has none. In both
        // scenes setTime is called, and in the second case getting through the call is the whole
        // check.
        if (eng::ui::UILabel* clock = Clock()) {
            const std::string before = clock->text;
            hud()->setTime(3);
            EXPECT_EQ(clock->text, before);
        } else {
            hud()->setTime(3);  // the tutorial's HUD has no clock at all
        }
    }
}

TEST_F(HudPiecesTest, TheTitleNamesTheLevelAndItsTimeLimit) {
    struct Case {
        int target;
        const char* limit;
    };
    const Case cases[] = {{605, "Time Limit 10:05"}, {65, "Time Limit 01:05"}, {90, "Time Limit 01:30"}};
    env().setScene(2);
    env().setLv(7);
    Open("Playing");
    EXPECT_EQ(Text("HUD/TipsPage/Title"), "Scene 2 - 7");
    for (const Case& c : cases) {
        // The limit is changed on the level itself and ShowTips reads it anew, so the cases need
        // no reopened scene. 605 = 10 x 60 + 5 gives "10:05".
        env().getCurrentLevel()->target_time = c.target;
        hud()->ShowTips();
        EXPECT_EQ(Text("HUD/TipsPage/Subtitle"), c.limit);
    }
}

TEST_F(HudPiecesTest, EndlessModeHasItsOwnTitleAndIcon) {
    // Set before the scene opens, because the title page is already filled in when Open returns.
    env().setEndless_Meter(215);
    Open("Endless");
    EXPECT_EQ(Text("HUD/TipsPage/Title"), "Endless Mode!");
    EXPECT_EQ(Text("HUD/TipsPage/Subtitle"), "Best Record:215M");
    EXPECT_EQ(hud()->ee->spriteName(), "mishutubiao");
}

TEST_F(HudPiecesTest, TheTransitionPageEndsOnceSixFramesAfterItsSlide) {
    Open("Playing");
    Touch();
    VexaTransitionPage* page = hud()->transitionPage_.get();
    ASSERT_NE(page, nullptr);
    int ends = 0;
    // Count the controller's transition ends through what they do: the respawn's back page.
    game()->life = 2;
    // Switched on by hand instead of through a fall, so the page's two phases can be watched
    // alone: first the slide, then a count of frames.
    page->setEnabled(true);
    ASSERT_TRUE(run().StepUntil([&] { return !page->tt->enabled(); }, 20)) << "the slide runs first";
    // The end of the slide must not end the page; it stays enabled while it counts its six frames.
    EXPECT_TRUE(page->enabled());
    ASSERT_TRUE(run().StepUntil([&] { return !page->enabled(); }, 20));
    EXPECT_EQ(page->count, 6) << "the sixth frame after the slide ends it";
    // The end is seen by its effect, the back page being enabled, at the moment the transition
    // page goes off. The three frames after that check that the page stays off.
    ends += hud()->back_page->enabled() ? 1 : 0;
    run().Step(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(page->enabled()) << "it does not end twice";
}

TEST_F(HudPiecesTest, AchievementsCompletedTogetherAreShownOneAfterTheOther) {
    Open("Playing");
    auto* dialog = run().Find("HUD")
                       ? hud()->transform()->Find("AchievementDialog")->gameObject()->GetComponent<AchievementDialog>()
                       : nullptr;
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "hidden until an achievement is completed";
    // The achievements are one shared instance, and completing one there reaches the dialog
    // without any call from this test.
    auto& ach = Corvel::Constant::MyAchievement::GetInstance();
    ach.Complete(10);
    ach.Complete(15);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->text->text, env().getAchievement(10)->description);
    // The list includes the achievement now on show, so it holds two here, one during the second
    // showing, and none when the dialog hides.
    EXPECT_EQ(dialog->list.size(), 2u);
    // A showing takes 2.2 + 0.6 = 2.8 s. After 3.5 s the second is 0.7 s in and fully readable; it
    // ends at 5.6 s, well before the next check at 7 s.
    run().StepSeconds(3.5f);  // one showing lasts 2.2 s plus a 0.6 s fade
    EXPECT_EQ(dialog->text->text, env().getAchievement(15)->description);
    EXPECT_EQ(dialog->list.size(), 1u);
    run().StepSeconds(3.5f);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->list.empty());
}

TEST_F(HudPiecesTest, TheFloatingLabelRisesAndFadesOnRealTimeWhilePaused) {
    Open("Playing");
    dispear* label = hud()->koutili.get();
    ASSERT_NE(label, nullptr);
    // Stops game time, so whatever still moves must be running on real time.
    eng::Time::setTimeScale(0);
    label->setEnabled(true);
    // The offset is kept from before the rise, because the label must return to it at the end.
    // Otherwise each use would start higher than the last.
    const eng::Vector2 start = label->a->relativeOffset;
    // Halfway through its one second, the label has lost half its alpha and risen by 0.5. Two more
    // frames complete the second and switch it off.
    run().Step(2);  // 0.5 s of real time
    EXPECT_NEAR(label->l->alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(label->a->relativeOffset.y, start.y + 0.5f, 1e-4);
    run().Step(2);
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(label->l->alpha(), 0);
    EXPECT_EQ(label->a->relativeOffset, start);
    // The scale outlives the scene, so it is put back for whatever runs next.
    eng::Time::setTimeScale(1);
}

TEST_F(HudPiecesTest, TheBoosterButtonStaysHiddenWithoutABoosterAfterItsUseAndForTheFreezeInEndlessMode) {
    struct Case {
        const char* what;
        const char* scene;
        int booster, count;
        bool used;
        bool shown;
    };
    // Each hidden case has one cause. The used booster and the freeze in endless mode both have a
    // count of 2, so an empty stock cannot be what hides them, and the last row shows the same
    // freeze allowed in a level.
    const Case cases[] = {
        {"one owned", "Playing", 1, 1, false, true},
        {"none left", "Playing", 1, 0, false, false},
        {"already used", "Playing", 1, 2, true, false},
        {"the freeze in endless mode", "Endless", 3, 2, false, false},
        {"the freeze in a level", "Playing", 3, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env().setItem(c.booster);
        env().getItem(c.booster)->count = c.count;
        Open(c.scene);
        // A non-zero item_time stands for a booster already used in this attempt.
        if (c.used) game()->item_time = 1;
        hud()->ShowGame();
        EXPECT_EQ(On("GamePage/BoosterCorner/daoju"), c.shown);
        // The icon follows the chosen booster even when the button is hidden.
        EXPECT_EQ(hud()->daoju_icon->spriteName(), env().getItem(c.booster)->icon);
    }
}

TEST_F(HudPiecesTest, TheLowTierHudHasNoHeartsToFade) {
    Open("Playing_low");
    Touch();
    hud()->life = 3;
    // These calls have no expectation of their own: the test fails if one of them breaks on the
    // missing hearts, and the last line checks that the HUD is still there.
    hud()->si();  // the runner calls it at every fall; nothing to fade, nothing to break
    hud()->huo();
    hud()->initLife2(3);
    EXPECT_TRUE(Shown("Pause"));
}

}  // namespace

namespace {

// Adds nothing to its base; it gives the endless tests a suite name of their own while keeping the
// helpers.
class HudEndlessTest : public HudPiecesTest {};

TEST_F(HudEndlessTest, AnEndlessRunEndsInMetresAndALongOneAsksForARating) {
    struct Case {
        int metres;
        bool record;
        bool rating;
    };
    // Measured against a best of 150: equal is not a record, 199 is. The rating prompt has its own
    // mark at 200, so 199 is a record without a prompt.
    const Case cases[] = {{120, false, false}, {150, false, false}, {199, true, false}, {200, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        env().rate = false;
        // The best is set back for each case, or the record of 199 m would become the mark for the
        // next one. The rating flag is cleared for the same reason.
        env().setEndless_Meter(150);
        Open("Endless");
        ASSERT_NE(game()->endless_manager.get(), nullptr);
        Touch();
        // The distance is written straight into the manager, and fail() then ends the run, so no
        // distance has to be run.
        game()->endless_manager->me = c.metres;
        const int cash = env().Cash();
        hud()->fail();
        EXPECT_EQ(game()->endless_manager->win, c.record);
        EXPECT_EQ(store().ReadInt("endless_top_meter"), c.record ? c.metres : 150)
            << "a record only when strictly larger";
        EXPECT_TRUE(On("CheckoutPage"));
        EXPECT_EQ(Text("HUD/CheckoutPage/time_caption"), "Meter");
        EXPECT_EQ(Text("HUD/CheckoutPage/time_text"), std::to_string(c.metres) + "m");
        EXPECT_EQ(Text("HUD/CheckoutPage/end_text"), c.record ? "New Record!!!" : "Top record is 150m.");
        // Neither "Level complete!" nor "Try again!": the record line says how it went.
        EXPECT_FALSE(On("CheckoutPage/Band_win"));
        EXPECT_FALSE(On("CheckoutPage/Band_failed"));
        for (int k = 1; k <= 3; ++k) EXPECT_FALSE(On("CheckoutPage/StarRow/star_b_" + std::to_string(k)));
        const int reward = env().Cash() - cash;
        // The reward is checked as a range: the metres plus 50 to 99. A run of 120 m must pay
        // between 170 and 219 coins.
        EXPECT_GE(reward, c.metres + 50);
        EXPECT_LE(reward, c.metres + 99);
        EXPECT_EQ(On("RatePage"), c.rating);
    }
}

// The checkout pays only through a page that can show what it pays.
TEST_F(HudPiecesTest, ACheckoutPageWithoutItsLabelsCreditsNothing) {
    Open("Playing");
    Touch();
    CheckoutPage* page = hud()->check.get();
    eng::Transform* coin = page->transform()->Find("coin_text");
    ASSERT_NE(coin, nullptr);
    // Removed at once, not at the end of the frame, and before the finish, so the page already
    // lacks its label when the checkout opens.
    eng::DestroyImmediate(coin->gameObject());
    // Must exist before the finish to catch the message that names the missing label.
    eng::LogCapture log;
    const int cash = env().Cash();
    RunToFinish();
    EXPECT_EQ(env().Cash(), cash);
    bool said = false;
    for (const auto& l : log.lines()) said |= l.text.find("coin_text") != std::string::npos;
    EXPECT_TRUE(said);
}

// No shipped HUD carries a cheat: the tutorial's "Skip" wins the level at once.
TEST(HudContentTest, NoShippedWidgetIsNamedLikeACheat) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(TD_ASSET_ROOT);
    std::vector<fs::path> files;
    // The UI folder is searched with its subfolders and only for .json files; the scenes folder is
    // read flat, and every entry in it is taken.
    for (const auto& e : fs::recursive_directory_iterator(root / "Resources/UI"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    for (const auto& e : fs::directory_iterator(root / "scenes")) files.push_back(e.path());
    // A std::function and not a plain lambda, because the walk calls itself for nested values.
    std::function<void(const eng::Json&, const fs::path&)> walk = [&](const eng::Json& n, const fs::path& file) {
        if (n.is_object()) {
            if (auto it = n.find("name"); it != n.end() && it->is_string()) {
                EXPECT_NE(it->get<std::string>(), "Skip") << file;
            }
            // Goes into every value, not only into known child lists, so a widget is found at
            // whatever depth it sits. Plain strings and numbers match neither branch and end the
            // walk there.
            for (const auto& [k, v] : n.items()) walk(v, file);
        } else if (n.is_array()) {
            for (const auto& v : n) walk(v, file);
        }
    };
    for (const auto& f : files) {
        std::ifstream in(f);
        walk(eng::Json::parse(in), f);
    }
}

}  // namespace
