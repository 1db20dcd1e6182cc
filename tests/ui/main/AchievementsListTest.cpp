// The achievements list through the real scene "Main": each row's progress, the
// badge of waiting rewards and collecting one.
#include <gtest/gtest.h>

#include "engine/ui/UIScrollView.h"
#include "profile/info/Achievement.h"
#include "tests/ui/main/MainFixture.h"

namespace {

class AchievementsListTest : public MainTest {
protected:
    // Row objects carry two-digit names, so Row(2) ends in "02" while Row(11) ends in "11".
    std::string Row(int n) { return std::string("AchievementPage/View/List/") + (n <= 9 ? "0" : "") + std::to_string(n); }
};

TEST_F(AchievementsListTest, RowsShowProgressInTheirUnitsAndNumberThemselves) {
    // The times lie one second below a threshold, to show that progress counts whole units only:
    // 299 seconds are 4 full minutes of 5, and 3599 seconds are 0 full hours of 1. Three revives
    // pass the tenth achievement, which wants one, and stand at 3 of 5 on row 11, so exactly one
    // reward waits for the badge.
    ach().setOnce_time(299);
    ach().setTotal_time(3599);
    ach().setRevive_times(3);
    EnterMain();
    Click("Achievement");
    ASSERT_TRUE(On("AchievementPage"));
    EXPECT_EQ(Text("Home/Achievement/award_remind/award_remind_text"), "1") << "one revive reaches the tenth";
    EXPECT_EQ(Text(Row(2) + "/progress_page/progress_bar/progress_text"), "4 / 5") << "minutes";
    EXPECT_EQ(Text(Row(3) + "/progress_page/progress_bar/progress_text"), "0 / 1") << "hours";
    EXPECT_EQ(Text(Row(11) + "/progress_page/progress_bar/progress_text"), "3 / 5") << "counts";
    EXPECT_EQ(Text(Row(11) + "/id"), "Brave Survior");
    EXPECT_EQ(Text(Row(11) + "/money"), "x2");
    EXPECT_FALSE(On(Row(11) + "/receive"));
    EXPECT_TRUE(On(Row(11) + "/progress_page"));
    EXPECT_FALSE(On(Row(5) + "/progress_page/progress_bar/progress_in")) << "an empty bar shows no fill";
    EXPECT_TRUE(UiTree::FindInScene("27")) << "every row is named with its number";
    Click("close_Achiecement");
    EXPECT_FALSE(On("AchievementPage"));
}

TEST_F(AchievementsListTest, AReachedAchievementCountsOnTheBadgeUntilItsDiamondsAreCollected) {
    env().NoviceguidanceFinish();  // reaches the first achievement
    // 300 seconds are the full 5 minutes that row 2 asks for, one second more than in the test
    // above.
    ach().setOnce_time(300);       // and the second
    EnterMain();
    // With the tutorial finished the daily reward overlay opens by itself on entry, so it is
    // closed before the home screen is used.
    Click("DateAwardPage_Quit");
    EXPECT_FALSE(On("AchievementPage")) << "the list starts hidden";
    EXPECT_TRUE(On("Home/Achievement/award_remind"));
    EXPECT_EQ(Text("Home/Achievement/award_remind/award_remind_text"), "2");
    Click("Achievement");
    Click("close_Achiecement");
    Click("Achievement");
    EXPECT_EQ(Text("Home/Achievement/award_remind/award_remind_text"), "2") << "opening twice counts them once";

    // The balance is read once, before either reward: the first pays 10 and the second 2, hence
    // the later check for 12 more. A row shows either its progress or its receive button, and
    // after collecting only the complete mark.
    const int diamonds = env().Diamond();
    ASSERT_TRUE(On(Row(1) + "/receive"));
    EXPECT_FALSE(On(Row(1) + "/progress_page"));
    Click(Row(1) + "/receive");
    EXPECT_EQ(env().Diamond(), diamonds + 10);
    EXPECT_EQ(env().getAchievement(1)->have, 1);
    EXPECT_EQ(Text("Home/Achievement/award_remind/award_remind_text"), "1");
    EXPECT_TRUE(On(Row(1) + "/complete"));
    EXPECT_FALSE(On(Row(1) + "/receive"));
    EXPECT_FALSE(On(Row(1) + "/money"));
    EXPECT_EQ(analytics.count("Bucks_Out"), 1u);

    Click(Row(2) + "/receive");
    EXPECT_EQ(env().Diamond(), diamonds + 12);
    EXPECT_FALSE(On("Home/Achievement/award_remind")) << "no reward left to collect";

    // A restart drops what is held in memory, so the badge and the collected flag checked below
    // must come from storage.
    restart();
    EnterMain();
    EXPECT_FALSE(On("Home/Achievement/award_remind")) << "collected rewards are stored";
    EXPECT_EQ(env().getAchievement(1)->have, 1);
}

TEST_F(AchievementsListTest, TheListsArrowsSayWhereMoreRowsLie) {
    EnterMain();
    Click("Achievement");
    run().Step(1);
    EXPECT_FALSE(On("AchievementPage/list_up")) << "the list opens at its top";
    EXPECT_TRUE(On("AchievementPage/list_down"));
    auto* view = UiTree::FindInScene("UI Root")->transform()->Find("AchievementPage/View")->gameObject()
                     ->GetComponent<eng::ui::UIScrollView>();
    // The second argument is the vertical position in the list, from 0 at the top to 1 at the
    // bottom. No frame is stepped between this call and the checks, so the arrows have to follow
    // within the call itself.
    view->SetDragAmount(0, 0.5f, true);
    EXPECT_TRUE(On("AchievementPage/list_up"));
    EXPECT_TRUE(On("AchievementPage/list_down"));
    view->SetDragAmount(0, 1, true);
    EXPECT_TRUE(On("AchievementPage/list_up"));
    EXPECT_FALSE(On("AchievementPage/list_down")) << "the last row is in view";
    // The list was left at its bottom, so after closing and opening it again the up arrow is the
    // one that shows.
    Click("close_Achiecement");
    Click("Achievement");
    run().Step(1);
    EXPECT_TRUE(On("AchievementPage/list_up")) << "opened again where it was left";
    EXPECT_FALSE(On("AchievementPage/list_down"));
}

}  // namespace
