#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "profile/constant/PowerTimer.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using Corvel::Constant::MyEnvironment;

class PowerTimerTest : public ProfileTest {
protected:
    // One visit: a fresh process on the given day, a scene holding the clock.
    PowerTimer* visit(const eng::DateTime& t) {
        restart();
        clock->set(t);
        engine.NewScene("Main");
        return (new eng::GameObject("clock"))->AddComponent<PowerTimer>();
    }
    eng::DateTime day(int n) const { return kStart.addSeconds(static_cast<int64_t>(n) * 86400); }

    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.5f}};
};

TEST_F(PowerTimerTest, FirstLaunchThenDayStreaksAndGaps) {
    visit(day(0));
    EXPECT_EQ(stored("first_time"), "20260501");
    EXPECT_EQ(env().game_days, 1);
    EXPECT_EQ(ach().Continuous_days(), 1);
    EXPECT_EQ(stored("MyAchievementno_game_days"), "0");
    EXPECT_EQ(stored("last_time_day"), "1");
    EXPECT_TRUE(stored("last_time_second"));

    // Same day again: nothing counted.
    visit(day(0).addSeconds(3600));
    EXPECT_EQ(ach().Continuous_days(), 1);

    // Six more days in a row: the seventh completes achievement 4.
    for (int d = 1; d <= 6; ++d) {
        visit(day(d));
        EXPECT_EQ(ach().Continuous_days(), d + 1);
        EXPECT_EQ(env().game_days, d + 1);
        EXPECT_EQ(env().getAchievement(4)->complete, d == 6 ? 1 : 0);
    }
    // Two days away: streak back to 1, gap 2.
    visit(day(8));
    EXPECT_EQ(ach().Continuous_days(), 1);
    EXPECT_EQ(ach().No_game_days(), 2);
    EXPECT_EQ(env().game_days, 9);
    // Seven days away: achievement 5.
    analytics.clear();
    visit(day(15));
    EXPECT_EQ(ach().No_game_days(), 7);
    EXPECT_EQ(env().getAchievement(5)->complete, 1);
    EXPECT_EQ(analytics.count("Achievement_Complete"), 1u);
    // A shorter gap does not lower the largest one.
    visit(day(17));
    EXPECT_EQ(ach().No_game_days(), 7);
}

TEST_F(PowerTimerTest, DeviceClockSetBackNeverCorruptsTheDays) {
    visit(day(0));
    visit(day(1));
    EXPECT_EQ(ach().Continuous_days(), 2);
    // Set back one day: no counter changes and the later visit date stays.
    visit(day(0));
    EXPECT_EQ(ach().Continuous_days(), 2);
    EXPECT_EQ(stored("last_time_day"), "2");
    EXPECT_GE(env().game_days, 1);
    // Right again: the next day still continues the streak.
    visit(day(2));
    EXPECT_EQ(ach().Continuous_days(), 3);

    // Before the first launch: day 1 at least, never 0 or less.
    eng::PrefStore::global().deleteAll();
    seed("first_time", "20260510");
    visit(day(0));
    EXPECT_EQ(env().game_days, 1);
    seed("first_time", "20260429");
    visit(day(0));
    EXPECT_EQ(env().game_days, 3);
    seed("first_time", "20261399");  // no date: logged, day 1, the key is kept
    eng::LogCapture log;
    visit(day(0));
    EXPECT_EQ(env().game_days, 1);
    EXPECT_TRUE(log.contains("20261399"));
    EXPECT_EQ(stored("first_time"), "20261399");
}

TEST_F(PowerTimerTest, ClockBehindTheRefillTimeDisablesItButKeepsTheDayCount) {
    visit(day(0));
    env().setPower(5);
    env().setPower(6);  // a gain: the refill start is now
    PowerTimer* t = visit(day(0).addSeconds(-7200));
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(env().game_days, 1);
    int energy = env().Power();
    clock->advance(600);
    engine.Step(1);
    EXPECT_EQ(env().Power(), energy);
    EXPECT_EQ(ach().Once_time(), 0);
}

TEST_F(PowerTimerTest, EveryFrameCountsPlayTimeAndRefillsEnergy) {
    visit(day(0));
    env().setPower(9);  // 30 above the limit comes down to 10, then one spend
    EXPECT_EQ(env().Power(), 9);
    eng::DateTime start = env().Power_date();
    std::vector<int> countdown;
    env().onPowerTimeChange.add(this, [&](int s) { countdown.push_back(s); });
    clock->advance(120);
    engine.Step(1);
    EXPECT_EQ(ach().Once_time(), 120);
    EXPECT_EQ(ach().Total_time(), 120);
    EXPECT_EQ(countdown.back(), 120);
    clock->advance(180);
    engine.Step(1);
    EXPECT_EQ(env().Power(), 10);
    EXPECT_EQ(env().Power_date(), start.addSeconds(300));
    // Full: play time still counts, nothing goes to the refill clock.
    size_t seen = countdown.size();
    clock->advance(60);
    engine.Step(1);
    EXPECT_EQ(countdown.size(), seen);
    EXPECT_EQ(ach().Once_time(), 360);
    // A new visit measures its own run; the total goes on.
    visit(day(0).addSeconds(1000));
    clock->advance(10);
    engine.Step(1);
    EXPECT_EQ(ach().Once_time(), 360);
    EXPECT_EQ(ach().Total_time(), 370);
}

}  // namespace
