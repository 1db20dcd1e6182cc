#include <gtest/gtest.h>

#include "engine/Log.h"
#include "profile/constant/MyUtil.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/profile/Tape.h"

namespace {

using Corvel::Constant::MyEnvironment;
using Entries = std::vector<std::string>;

class EnergyTest : public ProfileTest {
protected:
    void seedRefillStart(const eng::DateTime& t) {
        seed("power_time_year", std::to_string(t.year));
        seed("power_time_month", std::to_string(t.month));
        seed("power_time_day", std::to_string(t.day));
        seed("power_time_hour", std::to_string(t.hour));
        seed("power_time_minute", std::to_string(t.minute));
        seed("power_time_second", std::to_string(t.second));
    }
    eng::DateTime storedRefillStart() {
        auto i = [&](const char* k) { return store().ReadInt(k); };
        return {i("power_time_year"), i("power_time_month"),  i("power_time_day"),
                i("power_time_hour"), i("power_time_minute"), i("power_time_second")};
    }
};

// The game was closed for a while: the profile credits whole intervals when it is
// made and restarts the refill clock then; the seconds past the last whole interval
// are lost.
TEST_F(EnergyTest, ClosedGameIsCreditedWhenTheProfileIsMade) {
    struct Case {
        int power;
        int64_t closedSeconds;
        int want;
        int64_t startMovedBy;  // where the refill start ends, from the old start
    };
    const Case cases[] = {
        {5, 1000, 8, 1000},                        // the 100 s beyond the third whole interval are lost
        {5, 7200, 10, 7200},                       // more than the limit: full, clock restarts now
        {10, 200, 10, 0},                          // full and short: nothing
        {5, 300, 5, 0},                            // exactly one interval is not yet more than one
        {5, 301, 6, 301},    {9, 1000, 10, 1000},  // reaches the limit: restarts now
        {5, -600, 5, 0},                           // device clock set back: nothing, start kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.power) + " energy, closed " + std::to_string(c.closedSeconds) + " s");
        restart();
        eng::PrefStore::global().deleteAll();
        seed("power", std::to_string(c.power));
        seedRefillStart(kStart);
        clock->set(kStart.addSeconds(c.closedSeconds));
        EXPECT_EQ(env().Power(), c.want);
        EXPECT_EQ(env().Power_date(), kStart.addSeconds(c.startMovedBy));
        EXPECT_EQ(storedRefillStart(), kStart.addSeconds(c.startMovedBy));
        EXPECT_EQ(store().ReadInt("power"), c.want);
    }
    // The clock restarted at the credit: a whole interval more makes the next point.
    restart();
    eng::PrefStore::global().deleteAll();
    seed("power", "5");
    seedRefillStart(kStart);
    clock->set(kStart.addSeconds(1000));
    MyEnvironment& e = env();
    clock->advance(299);
    e.setPower_time(static_cast<float>(Corvel::Constant::MyUtil::DateDiff(clock->now(), e.Power_date())));
    EXPECT_EQ(e.Power(), 8);
    clock->advance(1);
    e.setPower_time(static_cast<float>(Corvel::Constant::MyUtil::DateDiff(clock->now(), e.Power_date())));
    EXPECT_EQ(e.Power(), 9);
}

TEST_F(EnergyTest, RunningRefillClock) {
    MyEnvironment& e = env();
    {
        // Fresh: 30 above the limit; the first spend leaves the limit.
        Tape tape(e);
        e.setPower(29);
        EXPECT_EQ(e.Power(), 10);
        EXPECT_EQ(stored("power"), "10");
        EXPECT_EQ(tape.entries, (Entries{"onPowerTimeChange(0)", "onResourcesChange"}));
    }
    clock->advance(60);
    e.setPower(9);  // leaves the full state: the clock restarts now
    eng::DateTime spent = clock->now();
    EXPECT_EQ(e.Power_date(), spent);
    EXPECT_EQ(storedRefillStart(), spent);
    {
        Tape tape(e);
        e.setPower_time(299.9f);
        EXPECT_EQ(e.Power(), 9);
        e.setPower_time(300);
        EXPECT_EQ(e.Power(), 10);
        EXPECT_EQ(e.Power_time(), 0);
        EXPECT_EQ(tape.entries, (Entries{"onPowerTimeChange(299)", "onPowerTimeChange(0)", "onResourcesChange",
                                         "onPowerTimeChange(0)"}));
    }
    // Two whole intervals and 50 s: two points, the 50 s dropped, the clock restarted.
    e.setPower(7);
    eng::DateTime start = clock->now();
    clock->advance(650);
    {
        Tape tape(e);
        e.setPower_time(650);
        EXPECT_EQ(e.Power(), 9);
        EXPECT_EQ(e.Power_time(), 0);
        EXPECT_EQ(e.Power_date(), start.addSeconds(650));
        EXPECT_EQ(storedRefillStart(), start.addSeconds(650));
        EXPECT_EQ(tape.entries, (Entries{"onResourcesChange", "onPowerTimeChange(0)"}));
    }
    // A spend while refilling keeps the clock running.
    clock->advance(10);
    e.setPower(8);
    EXPECT_EQ(e.Power_date(), start.addSeconds(650));
    // Setting the limit while full still restarts the clock.
    e.setPower(10);
    clock->advance(5);
    e.setPower(10);
    EXPECT_EQ(e.Power_date(), clock->now());
}

TEST_F(EnergyTest, ClockSetBackKeepsTheRefillStart) {
    MyEnvironment& e = env();
    e.setPower(5);
    e.setPower(10);
    eng::DateTime start = e.Power_date();
    clock->set(start.addSeconds(-3600));
    eng::LogCapture log;
    e.setPower(9);
    EXPECT_TRUE(log.contains("zuobi"));
    EXPECT_EQ(e.Power(), 9);
    EXPECT_EQ(e.Power_date(), start);
    EXPECT_EQ(storedRefillStart(), start);
}

TEST_F(EnergyTest, RefillWithDiamondsAndTheLimitPack) {
    struct Case {
        const char* name;
        int power, diamonds;
        bool result;
        int powerAfter, diamondsAfter;
        Entries tape;
    };
    const Case cases[] = {
        {"full: nothing charged", 10, 50, true, 10, 50, {}},
        {"short of diamonds", 3, 9, false, 3, 9, {}},
        {"refill",
         3,
         10,
         true,
         10,
         0,
         {"onPowerTimeChange(0)", "onResourcesChange", "onResourcesChange", "onPowerTimeChange(0)",
          "Bucks_Consume{day=0,nLevel=0,type=buyPower,bucks=10}",
          "First_Bucks_Consume{day=0,nLevel=0,type=buyPower,bucks=10}", "Energy_Purchased{type=0}", "onbuyPower"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        eng::PrefStore::global().deleteAll();
        MyEnvironment& e = env();
        e.setPower(c.power);
        e.setDiamond(c.diamonds);
        Tape tape(e);
        EXPECT_EQ(e.buyPower(), c.result);
        EXPECT_EQ(e.Power(), c.powerAfter);
        EXPECT_EQ(e.Diamond(), c.diamondsAfter);
        EXPECT_EQ(store().ReadInt("diamond"), c.diamondsAfter);
        EXPECT_EQ(tape.entries, c.tape);
    }

    restart();
    MyEnvironment& e = env();
    e.setPower(4);
    {
        Tape tape(e);
        EXPECT_TRUE(e.buyMaxPower());
        EXPECT_EQ(e.Max_power(), 15);
        EXPECT_EQ(e.Power(), 15);
        EXPECT_TRUE(e.AddFree());
        EXPECT_EQ(stored("max_power"), "15");
        EXPECT_EQ(stored("add_free"), "True");
        EXPECT_EQ(tape.entries, (Entries{"onPowerTimeChange(0)", "onResourcesChange", "onResourcesChange",
                                         "EnergyLimit_Purchased{type=0,dollars=15}",
                                         "Dollar_Recharge{dollars=5,type=buyMaxPower}", "onbuyPower"}));
    }
    while (e.Max_power() < 95) ASSERT_TRUE(e.buyMaxPower());
    e.setPower(50);
    restart();
    eng::PrefStore::global().deleteKey("add_free");
    MyEnvironment& again = env();
    EXPECT_EQ(again.Max_power(), 95);
    // At 95 the limit cannot rise; the paid purchase still turns adverts off and is reported.
    Tape tape(again);
    EXPECT_FALSE(again.canRaiseMaxPower());
    EXPECT_FALSE(again.buyMaxPower());
    EXPECT_EQ(again.Max_power(), 95);
    EXPECT_EQ(again.Power(), 50);
    EXPECT_TRUE(again.AddFree());
    EXPECT_EQ(stored("add_free"), "True");
    EXPECT_EQ(tape.entries, (Entries{"EnergyLimit_Purchased{type=0,dollars=95}",
                                     "Dollar_Recharge{dollars=5,type=buyMaxPower}", "onbuyPower"}));
}

}  // namespace
