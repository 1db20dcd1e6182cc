/*
 * Checks when the level clock runs, when it stands still and what the HUD shows of it. The first
 * touch starts it in a normal level, while endless mode counts from the opening. Pause works
 * through the global time scale, whereas a replay holds back the controller's whole frame step.
 * Times are exact multiples of the 0.25 s frame, so most are compared for equality.
 */
#include "level/replay/ReplayController.h"
#include "tests/level/LevelFixture.h"

namespace {

class ClockTest : public LevelTest {};

TEST_F(ClockTest, TheFirstTouchStartsTheClockWhichPassesTheTargetIntoOvertime) {
    Open("Playing");
    GameController* g = game();
    run().Step(8);
    EXPECT_FALSE(g->gamestart);
    EXPECT_TRUE(g->player_die);
    EXPECT_EQ(g->last_time, 0.0f);
    EXPECT_EQ(hud()->clock, "02:00");  // level 1-1: 120 s
    EXPECT_TRUE(hud()->calls.empty());

    Touch();  // two frames: down, up
    EXPECT_EQ(hud()->calls, (std::vector<std::string>{"initLife 3", "CloseTips", "ShowGame"}));
    EXPECT_TRUE(g->gamestart);
    EXPECT_FALSE(g->player_die);
    EXPECT_TRUE(player()->start);
    EXPECT_EQ(g->last_time, 2 * kFrame);

    ASSERT_TRUE(run().StepUntil([&] { return g->last_time >= 115.0f; }, 1000));
    EXPECT_EQ(hud()->clock, "00:05");
    // A quarter second is left and the HUD gets 1, so the remaining time is rounded up.
    ASSERT_TRUE(run().StepUntil([&] { return g->last_time >= 119.75f; }, 100));
    EXPECT_EQ(hud()->times.back(), 1);  // one frame before the target
    EXPECT_EQ(hud()->clock, "00:01");
    run().Step(1);
    EXPECT_EQ(g->last_time, 120.0f);
    EXPECT_EQ(hud()->times.back(), 0);  // at exactly the target
    EXPECT_EQ(hud()->clock, "Overtime");
    run().Step(20);
    EXPECT_EQ(hud()->clock, "Overtime");
    EXPECT_EQ(g->last_time, 125.0f);  // time never fails a level: it runs on
}

TEST_F(ClockTest, PauseStopsTheClockAndASecondPauseRestoresTheTimeScale) {
    Open("Playing");
    Touch();
    GameController* g = game();
    // A scale other than 1 shows that the second pause restores the saved value and not a default.
    // Four frames then add 4 x 0.25 x 0.5 = 0.5 s.
    eng::Time::setTimeScale(0.5f);
    g->pause();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    const float before = g->last_time;
    run().Step(8);
    EXPECT_EQ(g->last_time, before);
    g->pause();
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
    run().Step(4);
    EXPECT_EQ(g->last_time, before + 4 * kFrame * 0.5f);
}

TEST_F(ClockTest, AResumeFindingTheGameStoppedByOthersStartsItAgain) {
    Open("Playing");
    eng::Time::setTimeScale(0);  // stopped, but not by pause
    game()->pause();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(ClockTest, WhileAReplayPlaysTheFrameStepWaitsSortingIncluded) {
    Open("Playing");
    Touch();
    GameController* g = game();
    // With nothing recorded the playback would close on its first frame, and there would be no
    // wait to observe.
    g->replay->time.push_back(0);  // a recording to play
    g->replayBegin();
    const float clock = g->last_time;
    const int frames = g->count;
    run().Step(10);
    EXPECT_TRUE(g->isReplay);
    EXPECT_EQ(g->last_time, clock);
    EXPECT_EQ(g->count, frames);
    EXPECT_TRUE(g->sort);
    g->replayClose();
    run().Step(1);
    EXPECT_EQ(g->count, frames + 1);
}

TEST_F(ClockTest, EndlessModeCountsTheRunTimeFromTheStartAndShowsNothing) {
    Open("Endless");
    run().Step(4);
    // The frame run while opening counts too: 1 + 4 frames, 1.25 s, without a touch.
    EXPECT_EQ(game()->last_time, 5 * kFrame);
    EXPECT_EQ(hud()->times, std::vector<int>{120});  // only the first frame's
}

}  // namespace
