/*
 * Checks a seven-day bonus row against a hand-set clock: how Check() opens days, how claims turn
 * them from Available to Rewarded, and how stored text is read back. The tests call the event
 * directly instead of going through the handler and a property write. State lives in two store
 * keys, one for the row and one for the date of the last day opened, and the event also caches the
 * row, so a test that changes the store behind its back has to ask for a refresh.
 */
#include <stdexcept>

#include "profile/achievements/AbsDailyBonusEvent.h"
#include "tests/profile/achievements/AchievementFixture.h"

namespace {

using Qv::Achievements::AbsDailyBonusEvent;
using State = AbsDailyBonusEvent::DailyState;
using eng::DateTime;

// A week's row that notes each day it pays, and can refuse one.
class WeekBonus : public AbsDailyBonusEvent {
public:
    using AbsDailyBonusEvent::OnReward;
    // Sets the length of the row, so valid day indexes run from 0 to 6.
    int GetDayCount() const override { return 7; }
    // Throws before noting the day, so paid lists only days that were really given. Overriding
    // this one signature would hide the base's other OnReward overloads, hence the
    // using-declaration above.
    void OnReward(int dayIndex) override {
        if (dayIndex == failingDay) throw std::runtime_error("day " + std::to_string(dayIndex) + " cannot be paid");
        paid.push_back(dayIndex);
    }
    std::vector<int> paid;
    // -1 matches no day of the row, so by default nothing is refused.
    int failingDay = -1;
};

class DailyBonus : public AchievementFixture {
protected:
    // The stored row, one letter a day: U, A, R.
    static std::string Row() {
        std::string out;
        // The added comma ends the last field too, so the loop needs no special case for it:
        // Available,Unavailable gives AU.
        std::string text = prefs().getString("DailyBonusEvent_daily") + ",";
        for (size_t from = 0, at; (at = text.find(',', from)) != std::string::npos; from = at + 1)
            out += text.substr(from, 1);
        return out;
    }
    WeekBonus bonus;
};

TEST_F(DailyBonus, ARowAcrossSimulatedDays) {
    struct Day {
        DateTime now;
        bool happens;
        const char* row;
        const char* note;
    };
    // The entries build on each other, as the store and the event carry over from one to the next;
    // inserting or moving one changes what the later ones should expect.
    const Day days[] = {
        {{2026, 3, 1, 10, 0, 0}, true, "AUUUUUU", "a fresh install: the last day reads as yesterday"},
        {{2026, 3, 1, 23, 59, 59}, false, "AUUUUUU", "the same day"},
        {{2026, 3, 2, 0, 0, 1}, true, "AAUUUUU", "just past midnight"},
        {{2026, 3, 3, 23, 0, 0}, true, "AAAUUUU", ""},
        {{2026, 3, 4, 8, 0, 0}, true, "AAAAUUU", ""},
        {{2026, 3, 5, 8, 0, 0}, true, "AAAAAUU", ""},
        {{2026, 3, 6, 8, 0, 0}, true, "AAAAAAU", ""},
        {{2026, 3, 7, 8, 0, 0}, true, "AAAAAAA", "the seventh day"},
        {{2026, 3, 8, 8, 0, 0}, true, "AUUUUUU", "a completed row starts again"},
        {{2026, 3, 9, 8, 0, 0}, true, "AAUUUUU", ""},
        {{2026, 3, 8, 9, 0, 0}, false, "AAUUUUU", "a clock set back"},
        {{2026, 3, 11, 8, 0, 0}, true, "AUUUUUU", "two days later: the streak is broken, unclaimed days go"},
    };
    for (const Day& d : days) {
        clock->set(d.now);
        // Read before the check, because a check that opens nothing must leave the stored date as
        // it was, also when the clock has gone back.
        const std::string before = prefs().getString("DailyBonusEvent_time");
        posted.clear();
        bonus.Check(std::any());
        EXPECT_EQ(Row(), d.row) << d.now.toString() << " " << d.note;
        EXPECT_EQ(posted.size(), d.happens ? 1u : 0u) << d.now.toString();
        // The date is stored as midnight, so days are told apart by calendar date and not by
        // elapsed hours: 23:59:59 on 1 March and 00:00:01 on 2 March are two seconds apart, yet
        // the second opens a new day.
        const std::string today = DateTime{d.now.year, d.now.month, d.now.day, 0, 0, 0}.toString();
        EXPECT_EQ(prefs().getString("DailyBonusEvent_time"), d.happens ? today : before) << d.now.toString();
    }
    // Unlike a one-time achievement, the event must stay open after it has happened, or the next
    // day could not be checked.
    EXPECT_FALSE(bonus.IsDone());
}

TEST_F(DailyBonus, ClaimsPayEachAvailableDayOnceInOrder) {
    for (int day = 0; day < 3; ++day) {
        clock->set({2026, 3, 1 + day, 9, 0, 0});
        bonus.Check(std::any());
    }
    ASSERT_EQ(Row(), "AAAUUUU");
    bonus.Reward();
    EXPECT_EQ(bonus.paid, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Row(), "RRRUUUU");
    // Day 1 is already Rewarded and no other day is Available, so neither call pays and the count
    // stays at 3.
    bonus.RewardOne(1);
    bonus.Reward();
    EXPECT_EQ(bonus.paid.size(), 3u);

    // The next day's row goes on after the claimed days; one day at a time.
    clock->set({2026, 3, 4, 9, 0, 0});
    bonus.Check(std::any());
    EXPECT_EQ(Row(), "RRRAUUU");
    bonus.RewardOne(2);
    // Indexes outside 0 to 6 are ignored here. If -1 did reach OnReward it would equal the default
    // failingDay and throw.
    bonus.RewardOne(-1);
    bonus.RewardOne(7);
    bonus.RewardOne(3);
    EXPECT_EQ(bonus.paid, (std::vector<int>{0, 1, 2, 3}));
    // After the claim the row is RRRRUUU, and 4 is the first day not yet opened.
    EXPECT_EQ(bonus.GetNewDay(), 4);
}

TEST_F(DailyBonus, ADayThatCannotBePaidStaysToClaim) {
    prefs().setString("DailyBonusEvent_daily", "Available,Available,Available");
    bonus.failingDay = 1;
    // Day 0 is paid and stored as Rewarded before day 1 throws, and day 2 is not tried. The retry
    // therefore goes on with days 1 and 2 and does not pay day 0 twice.
    EXPECT_THROW(bonus.Reward(2), std::runtime_error);
    EXPECT_EQ(bonus.paid, (std::vector<int>{0}));
    EXPECT_EQ(Row(), "RAAUUUU");
    bonus.failingDay = -1;
    bonus.Reward(2);
    EXPECT_EQ(bonus.paid, (std::vector<int>{0, 1, 2}));
}

TEST_F(DailyBonus, StoredRowsAreReadForgivingly) {
    struct Case {
        const char* stored;
        std::vector<State> row;
        size_t logged;
    };
    const State U = State::Unavailable, A = State::Available, R = State::Rewarded;
    // In the third case the lower-case word, the 1 and the empty field each read as Unavailable
    // and are logged, which makes 3. The two fields past the seventh day are dropped without a log
    // line.
    const Case cases[] = {
        {"Available", {A, U, U, U, U, U, U}, 6},  // after a clear: the missing days are logged
        {"Rewarded,Available,Unavailable,Unavailable,Unavailable,Unavailable,Unavailable", {R, A, U, U, U, U, U}, 0},
        {"Rewarded,available,1,,Available,Unavailable,Unavailable,Rewarded,Junk", {R, U, U, U, A, U, U}, 3},
        {"", {U, U, U, U, U, U, U}, 7},
    };
    for (const Case& c : cases) {
        prefs().setString("DailyBonusEvent_daily", c.stored);
        log.clear();
        EXPECT_EQ(bonus.GetDailyStates(true), c.row) << c.stored;
        EXPECT_EQ(log.count("DailyBonusEvent_daily: day"), c.logged) << c.stored;
    }
    // The cached row stands until a refresh is asked for.
    prefs().setString("DailyBonusEvent_daily", "Rewarded");
    EXPECT_EQ(bonus.GetDailyState(0), U);
    EXPECT_EQ(bonus.GetDailyStates(true)[0], R);
    // Direct access by index is strict and throws, whereas RewardOne lets the same bad indexes
    // pass.
    EXPECT_THROW(bonus.GetDailyState(7), std::out_of_range);
    EXPECT_THROW(bonus.SetDailyState(-1, A), std::out_of_range);

    bonus.SetDailyStates(std::vector<State>{});
    EXPECT_EQ(prefs().getString("DailyBonusEvent_daily"), "");
}

TEST_F(DailyBonus, AStoredDateThatIsNoDateStopsTheCheckNamingIt) {
    prefs().setString("DailyBonusEvent_time", "yesterday");
    try {
        bonus.Check(std::any());
        // FAIL() returns from the test rather than throwing, so the handler below does not swallow
        // it.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "stored value of DailyBonusEvent_time \"yesterday\" is no date and time");
    }
    EXPECT_TRUE(posted.empty());
    // The date is read before anything is changed: the failed check writes no row and posts no
    // event.
    EXPECT_FALSE(prefs().hasKey("DailyBonusEvent_daily"));
}

}  // namespace
