// The play-time clock as the shipped scenes hold it: one clock for the whole run,
// made by the first scene and kept through loads, so a visit counts once, play time
// once, and energy refills on whatever screen the player is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HeadlessRunner.h"
#include "engine/Scene.h"
#include "framework/gameobjects/DontDestroyThis.h"
#include "profile/constant/PowerTimer.h"
#include "tests/profile/ProfileFixture.h"

namespace {

class PlayClockTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        host->answer("isFullScreenSmallIsShowing", false);
        DontDestroyThis::caches.clear();  // a new run of the game
    }

    // Every live clock, in the active scene and among the objects kept through loads.
    std::vector<PowerTimer*> Clocks(eng::HeadlessRunner& run) {
        std::vector<PowerTimer*> out;
        for (eng::Scene* s : {run.engine().activeScene(), run.engine().persistentScene()})
            if (s)
                for (const auto& g : s->objects())
                    if (!g->destroyPending())
                        if (auto* t = g->GetComponent<PowerTimer>()) out.push_back(t);
        return out;
    }
    // Frames with the device clock moving on `seconds` in each.
    void Play(eng::HeadlessRunner& run, int frames, int seconds) {
        for (int i = 0; i < frames; ++i) {
            clock->advance(seconds);
            run.Step(1);
        }
    }
};

TEST_F(PlayClockTest, OneClockRunsThroughTheScenesCountingTheVisitOnceAndRefillingEnergy) {
    // Late in the evening, energy 5 of 10 (a fresh profile's 30 comes down to the limit).
    clock->set({2026, 5, 1, 23, 58, 0});
    env().setPower(5);
    ASSERT_EQ(env().Power(), 5);

    eng::HeadlessRunner run;
    ASSERT_TRUE(run.LoadScene("Splash"));
    run.Step(1);
    ASSERT_EQ(Clocks(run).size(), 1u);
    eng::Ref<PowerTimer> first = Clocks(run)[0];
    EXPECT_EQ(ach().Continuous_days(), 1);
    EXPECT_EQ(stored("first_time"), "20260501");

    // 310 s on the device clock: one point back, and 310 s of play.
    Play(run, 31, 10);
    EXPECT_EQ(env().Power(), 6);
    EXPECT_FLOAT_EQ(ach().Once_time(), 310);
    EXPECT_FLOAT_EQ(ach().Total_time(), 310);

    // The splash hands over to the loading screen after midnight: its clock removes
    // itself, so no second visit is counted for the new day and no time twice.
    ASSERT_TRUE(run.StepUntil([&] { return run.activeSceneName() == "Loading"; }, 60));
    run.Step(2);
    const float before = ach().Total_time();
    ASSERT_EQ(Clocks(run).size(), 1u);
    EXPECT_EQ(Clocks(run)[0], first.get());
    EXPECT_EQ(ach().Continuous_days(), 1);
    EXPECT_EQ(env().game_days, 1);

    // Another 30 minutes: energy back to the limit, and the play time of the one run.
    Play(run, 180, 10);
    EXPECT_EQ(env().Power(), 10);
    EXPECT_FLOAT_EQ(ach().Total_time(), before + 1800);
    EXPECT_FLOAT_EQ(ach().Once_time(), ach().Total_time());
    ASSERT_EQ(Clocks(run).size(), 1u);
}

TEST_F(PlayClockTest, EveryLevelSceneHoldsTheClockForARunThatStartsThere) {
    for (const char* scene : {"Playing", "Playing_low", "Endless", "Noviceguidance", "Loading", "Splash"}) {
        SCOPED_TRACE(scene);
        DontDestroyThis::caches.clear();
        eng::HeadlessRunner run;
        ASSERT_TRUE(run.LoadScene(scene));
        run.Step(1);
        EXPECT_EQ(Clocks(run).size(), 1u);
    }
}

}  // namespace
