/*
 * Plays wins through the profile and checks what they open, complete and record, then how the
 * level selection moves and which flags survive a restart. win() edits the level and scene records
 * directly, saves them and calls unlock(), which opens the next level and the scenes whose star
 * totals are reached. Star achievements come from setStar() instead, so they complete before
 * unlock() runs. Opening and completing happen once each; repeating a win or a setter must not
 * announce them again.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/profile/Tape.h"

namespace {

using Corvel::Constant::MyEnvironment;
using Entries = std::vector<std::string>;

class ProgressTest : public ProfileTest {
protected:
    // What the level controller does after a win, in its order.
    void win(int scene, int level, int stars, int seconds) {
        MyEnvironment& e = env();
        // The scene has to be set first, because setScene() puts the level back to 1.
        e.setScene(scene);
        e.setLv(level);
        auto* l = e.getCurrentLevel();
        auto* s = e.getScene(scene);
        // A best time of 0 means the level has none yet, so the first win is always taken.
        if (l->best_time == 0 || seconds < l->best_time) l->best_time = seconds;
        if (stars > l->star) {
            // Adds just the improvement over the level's earlier best: 2 stars and then 3 give a
            // total of 3, not 5. The total has to be raised before l->star is overwritten.
            e.setStar(e.Star() + stars - l->star);
            l->star = stars;
        }
        if (l->complete == 0) {
            l->complete = 1;
            // One bit per level, so level 3 sets the value 4. With ten levels done the mask is
            // 1023, and scene 1 completes achievement 6.
            s->complete |= 1 << (level - 1);
            if (s->complete == 1023) ach().Complete(scene + 5);
            e.setLevel_record(e.nLevel());
        }
        s->save();
        l->save();
        // Comes last because it judges by the star total and the records updated above.
        e.unlock();
    }
};

TEST_F(ProgressTest, AWinOpensTheNextLevelOnce) {
    MyEnvironment& e = env();
    e.game_days = 2;
    e.getLevel(3, 1)->have = 1;
    {
        Tape tape(e);
        win(1, 3, 2, 70);
        EXPECT_EQ(std::count(tape.entries.begin(), tape.entries.end(), "Level_Unlock{day=2,unlock=4}"), 1);
    }
    EXPECT_EQ(e.getLevel(4, 1)->have, 1);
    EXPECT_EQ(stored("level_1_4have"), "1");
    EXPECT_EQ(e.Level_record(), 3);
    EXPECT_EQ(stored("level_1_3best_time"), "70");
    analytics.clear();
    // One more star on the same level, with level 4 already open: the total grows to 3 but no
    // unlock is sent.
    win(1, 3, 3, 60);
    EXPECT_EQ(analytics.count("Level_Unlock"), 0u);
    EXPECT_EQ(e.Star(), 3);
    // Level 10 opens no level by itself.
    win(1, 10, 1, 80);
    EXPECT_EQ(analytics.count("Level_Unlock"), 0u);
    EXPECT_EQ(e.getLevel(1, 2)->have, 0);
    EXPECT_EQ(e.getScene(2)->have, 0);
}

TEST_F(ProgressTest, StarTotalsOpenEveryScenePassedOnceWithItsFirstLevel) {
    MyEnvironment& e = env();
    e.setStar(19);
    e.getLevel(5, 1)->have = 1;
    eng::LogCapture log;
    Tape tape(e, &ach());
    // Level 5 had no star, so the win adds one to the 19 and reaches the total that opens scene 2.
    win(1, 5, 1, 50);  // 20 stars
    EXPECT_EQ(e.getScene(2)->have, 1);
    EXPECT_EQ(e.getLevel(1, 2)->have, 1);
    EXPECT_EQ(stored("scene_2have"), "1");
    EXPECT_EQ(stored("level_2_1have"), "1");
    EXPECT_TRUE(log.contains("level_2_1"));
    EXPECT_EQ(std::count(tape.entries.begin(), tape.entries.end(), "onSceneUnlock(2)"), 1);
    tape.entries.clear();
    // 40 and 80 on one win: scenes 3 and 4, in that order, each once.
    e.setStar(77);
    win(1, 5, 1, 40);  // no new star: nothing opens yet
    // Adds three stars to 77 and reaches 80, exactly the star total of scene 4.
    win(1, 6, 3, 40);
    Entries unlocks;
    for (const auto& t : tape.entries)
        if (t.rfind("onSceneUnlock", 0) == 0) unlocks.push_back(t);
    EXPECT_EQ(unlocks, (Entries{"onSceneUnlock(3)", "onSceneUnlock(4)"}));
    EXPECT_EQ(e.getLevel(1, 4)->have, 1);
    // Scenes 15..18 of stars: 30 and 60 passed on the way.
    EXPECT_EQ(e.getAchievement(15)->complete, 1);
    // The total of 80 lies past 60 but short of 90, so achievement 17 stays incomplete.
    EXPECT_EQ(e.getAchievement(16)->complete, 1);
    EXPECT_EQ(e.getAchievement(17)->complete, 0);
    tape.entries.clear();
    // A further call at the same total must find nothing left to open.
    e.unlock();
    EXPECT_TRUE(std::none_of(tape.entries.begin(), tape.entries.end(),
                             [](const std::string& s) { return s.rfind("onSceneUnlock", 0) == 0; }));
}

TEST_F(ProgressTest, StarSetterCompletesTheStarAchievementsInOrder) {
    MyEnvironment& e = env();
    e.setStar(25);
    Tape tape(e, &ach());
    // Going from 25 to 65 in one step passes both 30 and 60, and the lower achievement is
    // announced first.
    e.setStar(65);
    EXPECT_EQ(tape.entries, (Entries{"Achievement_Complete{day=0,id=Bronze}", "achieved(achievement15)",
                                     "Achievement_Complete{day=0,id=Silver}", "achieved(achievement16)"}));
    tape.entries.clear();
    e.setStar(65);
    EXPECT_TRUE(tape.entries.empty());
}

TEST_F(ProgressTest, EachStarThresholdIsReachedAtItsExactTotal) {
    // Pairs a total one short of each threshold with the threshold itself: 29 completes none, 30
    // completes the first.
    const std::pair<int, int> boundaries[] = {{29, 0}, {30, 1}, {59, 1}, {60, 2}, {89, 2}, {90, 3}, {119, 3}, {120, 4}};
    for (const auto& [total, done] : boundaries) {
        SCOPED_TRACE(total);
        restart();
        // Achievements stay complete once stored, so each total needs an empty store or earlier
        // rows would count as well.
        eng::PrefStore::global().deleteAll();
        env().setStar(total);
        int n = 0;
        for (int a = 15; a <= 18; ++a) n += env().getAchievement(a)->complete;
        EXPECT_EQ(n, done);
    }
}

TEST_F(ProgressTest, AllTenLevelsCompleteTheScene) {
    MyEnvironment& e = env();
    for (int l = 1; l <= 10; ++l) {
        e.getLevel(l, 1)->have = 1;
        // Checked before each win, the tenth included, when nine levels have set the mask to 511.
        EXPECT_FALSE(ach().Scene_complete(1));
        win(1, l, 1, 60);
    }
    EXPECT_EQ(e.getScene(1)->complete, 1023);
    EXPECT_TRUE(ach().Scene_complete(1));
    EXPECT_EQ(e.getAchievement(6)->complete, 1);
    EXPECT_EQ(stored("scene_1complete"), "1023");
    EXPECT_EQ(e.Level_record(), 10);
}

TEST_F(ProgressTest, SelectionLevelRecordAndNextLevel) {
    MyEnvironment& e = env();
    e.setLevel_record(12);
    // A lower number is ignored, in memory and in the store, so the record can be set after any
    // win.
    e.setLevel_record(7);
    EXPECT_EQ(e.Level_record(), 12);
    EXPECT_EQ(stored("level_record"), "12");
    e.setScene(2);
    e.setLv(10);
    // Levels are counted through the scenes, ten to each: scene 2, level 10 is 10 + 10 = 20.
    EXPECT_EQ(e.nLevel(), 20);
    {
        Tape tape(e);
        seed("Scene_Num", "2");
        // Moves from level_2_10 to level_3_1 in memory alone. Unlike setScene(), it raises no
        // event and leaves Scene_Num at 2.
        auto* next = e.nextLv();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->key, "level_3_1");
        EXPECT_EQ(e.Scene(), 3);
        EXPECT_EQ(e.Lv(), 1);
        EXPECT_TRUE(tape.entries.empty());
        EXPECT_EQ(stored("Scene_Num"), "2");
    }
    e.setScene(4);
    e.setLv(9);
    EXPECT_EQ(e.nextLv()->key, "level_4_10");
    EXPECT_EQ(e.nextLv(), nullptr);
    EXPECT_EQ(e.Scene(), 4);  // the selection stays on the last level
    EXPECT_EQ(e.Lv(), 10);
    EXPECT_EQ(e.nextLv(), nullptr);
    // The same scene again still resets the level and raises both events.
    Tape tape(e);
    e.setScene(4);
    EXPECT_EQ(e.Lv(), 1);
    EXPECT_EQ(tape.entries, (Entries{"onLevelChange(1)", "onHandleAction(4)"}));
}

TEST_F(ProgressTest, TutorialAndGuidanceFlagsSurviveARestart) {
    env().NoviceguidanceFinish();
    env().yindaojiesu();
    env().Yindaodaoju();
    // Called twice on purpose: the second call must leave the key as it was.
    env().Yindaodaoju();
    EXPECT_EQ(stored("yindaodaoju"), "1");
    // Forces the checks below to use a profile rebuilt from the store, not the flags still held in
    // memory.
    restart();
    EXPECT_FALSE(env().Freshman());
    EXPECT_FALSE(env().yindao);
    EXPECT_FALSE(env().yindaodaoju);
    EXPECT_EQ(env().getAchievement(1)->complete, 1);
}

}  // namespace
