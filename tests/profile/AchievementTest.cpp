/*
 * Checks how player counters turn into completed achievements. A setter stores its counter and
 * completes the achievements whose thresholds it reaches, while refresh() works out progress from
 * the same counters in memory only. The tests look at the outcome from several sides: the tape of
 * events, the analytics log, the preference store and the records themselves. Where a value has to
 * be read back from the store, restart() comes between writing and reading.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/profile/Tape.h"

namespace {

using Corvel::Constant::MyAchievement;
using Entries = std::vector<std::string>;

class AchievementTest : public ProfileTest {
protected:
    // Keeps the tape's "achieved(...)" entries and cuts out what is in the brackets.
    // "achieved(achievement11)" has 23 characters; dropping the first 9 and the closing bracket
    // leaves the 13 of "achievement11".
    Entries completed(const Tape& t) {
        Entries out;
        for (const auto& s : t.entries)
            if (s.rfind("achieved(", 0) == 0) out.push_back(s.substr(9, s.size() - 10));
        return out;
    }
};

// Crossing thresholds: each achievement once, in threshold order, with its event.
TEST_F(AchievementTest, CountersCompleteTheirChainsOnce) {
    // before brings a counter to its starting value unwatched; act is the step whose events are
    // recorded and compared, in order, with completes.
    struct Case {
        const char* name;
        std::function<void(MyAchievement&)> before;
        std::function<void(MyAchievement&)> act;
        Entries completes;
    };
    // Only thresholds crossed by act count. From 4 to 5 revives gives achievement11 alone, since
    // the threshold of 1 was passed in before, while a jump from 0 to 100 gives all five of the
    // chain. 49 knock-downs pass 30 but not 50.
    const Case cases[] = {
        {"revives 4 to 5", [](MyAchievement& a) { a.setRevive_times(4); }, [](MyAchievement& a) { a.setRevive_times(5); },
         {"achievement11"}},
        {"revives straight to 100", [](MyAchievement&) {}, [](MyAchievement& a) { a.setRevive_times(100); },
         {"achievement10", "achievement11", "achievement12", "achievement13", "achievement14"}},
        {"knock-downs to 49", [](MyAchievement&) {}, [](MyAchievement& a) { a.setDown_times(49); }, {"achievement19"}},
        {"knock-downs 499 to 500", [](MyAchievement& a) { a.setDown_times(499); },
         [](MyAchievement& a) { a.setDown_times(500); }, {"achievement23"}},
        {"free coins 9998", [](MyAchievement&) {}, [](MyAchievement& a) { a.setGet_free_coins(9998); }, {}},
        {"free coins 9999", [](MyAchievement&) {}, [](MyAchievement& a) { a.setGet_free_coins(9999); },
         {"achievement27"}},
        {"one run of 300 s", [](MyAchievement&) {}, [](MyAchievement& a) { a.setOnce_time(300); }, {"achievement02"}},
        {"3600 s in all", [](MyAchievement&) {}, [](MyAchievement& a) { a.setTotal_time(3600); }, {"achievement03"}},
        {"7 days in a row", [](MyAchievement&) {}, [](MyAchievement& a) { a.setContinuous_days(7); },
         {"achievement04"}},
        {"7 days away", [](MyAchievement&) {}, [](MyAchievement& a) { a.setNo_game_days(7); }, {"achievement05"}},
        {"purchases", [](MyAchievement&) {},
         [](MyAchievement& a) {
             a.setBuy_cloth_times(1);
             a.setBuy_character_times(1);
             a.setBuy_item_times(1);
         },
         {"achievement24", "achievement25", "achievement26"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Wiped before ach() is fetched, so a case owes nothing to the counters of the one before
        // it.
        eng::PrefStore::global().deleteAll();
        MyAchievement& a = ach();
        c.before(a);
        // Cleared, and the tape started, only after before has run, so completions made there are
        // not counted.
        analytics.clear();
        Tape tape(env(), &a);
        c.act(a);
        EXPECT_EQ(completed(tape), c.completes);
        // The tape records analytics events next to the achieved entries, and the analytics log
        // must hold just as many.
        EXPECT_EQ(analytics.count("Achievement_Complete"), 0u + std::count_if(tape.entries.begin(), tape.entries.end(), [](auto& s) {
                      return s.rfind("Achievement_Complete", 0) == 0;
                  }));
        for (const auto& key : c.completes) EXPECT_EQ(stored(key + "complete"), "1") << key;
        analytics.clear();
        c.act(a);  // again: nothing new
        EXPECT_EQ(analytics.count("Achievement_Complete"), 0u);
    }
}

TEST_F(AchievementTest, CounterKeysAndTheirRules) {
    MyAchievement& a = ach();
    a.setOnce_time(120.5f);
    EXPECT_EQ(stored("MyAchievementonce_time"), "120.5");
    // With the key gone, a later write would show as the key coming back. This tells an ignored
    // call from one that stores the same value again.
    eng::PrefStore::global().deleteKey("MyAchievementonce_time");
    a.setOnce_time(100);  // not greater: nothing changes or is written
    EXPECT_EQ(a.Once_time(), 120.5f);
    EXPECT_FALSE(stored("MyAchievementonce_time"));
    a.setOnce_time(130.5f);
    a.setNo_game_days(3);
    eng::PrefStore::global().deleteKey("MyAchievementno_game_days");
    // The rules differ by counter: once_time must be greater to be stored, while no_game_days is
    // also written when equal. A lower value is ignored by both.
    a.setNo_game_days(3);  // equal: written again
    EXPECT_EQ(stored("MyAchievementno_game_days"), "3");
    a.setNo_game_days(2);
    EXPECT_EQ(a.No_game_days(), 3);
    a.setContinuous_days(1);
    EXPECT_EQ(stored("MyAchievementcontinuous_days"), "1");
    a.setDown_times(12);
    a.setTotal_time(59.25f);
    restart();
    MyAchievement& again = ach();
    // 130.5 and 59.25 have exact binary forms, so plain equality holds after the trip through the
    // store's text.
    EXPECT_EQ(again.Once_time(), 130.5f);
    EXPECT_EQ(again.Total_time(), 59.25f);
    EXPECT_EQ(again.No_game_days(), 3);
    EXPECT_EQ(again.Down_times(), 12);
    EXPECT_EQ(again.read("down_times"), "12");
    // A damaged counter reads as 0, logged.
    seed("MyAchievementrevive_times", "many");
    restart();
    eng::LogCapture log;
    EXPECT_EQ(ach().Revive_times(), 0);
    EXPECT_TRUE(log.contains("MyAchievementrevive_times"));
}

TEST_F(AchievementTest, TotalTimeIsAnnouncedBeforeItIsStored) {
    MyAchievement& a = ach();
    // 3000 stays below the 3600 of achievement03 and 3700 passes it, so the listener runs inside
    // the second call and finds the old value still stored.
    a.setTotal_time(3000);
    std::optional<std::string> seen;
    a.onAchievementComplete.add(this, [&](Corvel::Info::Achievement*) { seen = stored("MyAchievementtotal_time"); });
    a.setTotal_time(3700);
    EXPECT_EQ(seen, "3000");
    EXPECT_EQ(stored("MyAchievementtotal_time"), "3700");
}

TEST_F(AchievementTest, CompleteAnnouncesOnceEvenToAListenerThatCompletesAgain) {
    MyAchievement& a = ach();
    int announced = 0;
    a.onAchievementComplete.add(this, [&](Corvel::Info::Achievement* r) {
        ++announced;
        EXPECT_EQ(r->complete, 1);                  // marked before anyone hears of it
        EXPECT_EQ(stored(r->key + "complete"), "1");  // and saved
        // Completing again from inside the announcement must end at once. It does so because the
        // record is already marked; if the mark came later, this would call itself without end.
        a.Complete(9);
    });
    a.Complete(9);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(analytics.count("Achievement_Complete"), 1u);
    // The event carries the record's name as its id, not its key.
    EXPECT_EQ(*analytics.events()[0].param("id"), "Tavrixner");
    a.onAchievementComplete.remove(this);
    // No listener: still logged, marked and saved.
    a.Complete(8);
    EXPECT_EQ(env().getAchievement(8)->complete, 1);
    EXPECT_EQ(analytics.count("Achievement_Complete"), 2u);
    // Out of range: logged, nothing else.
    eng::LogCapture log;
    // Achievements are numbered 1 to 27, so 0 and 28 are the nearest numbers outside.
    a.Complete(0);
    a.Complete(28);
    EXPECT_EQ(log.count("no achievement"), 2u);
}

TEST_F(AchievementTest, RefreshComputesProgressInMemoryOnly) {
    auto* r10 = env().getAchievement(10);
    r10->refresh();
    EXPECT_EQ(r10->num, 0);
    EXPECT_EQ(r10->complete, 0);
    // Writing the field directly leaves out the setter, which would have completed achievement10
    // itself.
    ach().revive_times = 1;  // as read from the store, without the setter
    r10->refresh();
    EXPECT_EQ(r10->complete, 1);
    EXPECT_FALSE(stored("achievement10complete"));
    // Complete skips what refresh already marked: no event, no write.
    ach().Complete(10);
    EXPECT_EQ(analytics.count("Achievement_Complete"), 0u);
    EXPECT_FALSE(stored("achievement10complete"));

    struct Case {
        int n;
        std::function<void()> set;
        int num;
        int complete;
    };
    // Below the target, num shows the counter cut to a whole number: 299.9 gives 299. Once the
    // target is reached, complete becomes 1 and num stays 0, as with 4000 s against 3600. 95 stars
    // complete the target of 90 but only count towards 120.
    const Case cases[] = {
        {1, [] {}, 0, 0},
        {2, [this] { ach().once_time = 299.9f; }, 299, 0},
        {3, [this] { ach().total_time = 4000; }, 0, 1},
        {5, [this] { ach().no_game_days = 4; }, 4, 0},
        {7, [] {}, 0, 0},
        {13, [this] { ach().revive_times = 20; }, 20, 0},
        {17, [this] { env().star = 95; }, 0, 1},
        {18, [this] { env().star = 95; }, 95, 0},
        {21, [this] { ach().down_times = 99; }, 99, 0},
        {27, [this] { ach().get_free_coins = 5000; }, 5000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        c.set();
        auto* r = env().getAchievement(c.n);
        r->refresh();
        EXPECT_EQ(r->num, c.num);
        EXPECT_EQ(r->complete, c.complete);
    }
    env().NoviceguidanceFinish();
    auto* r1 = env().getAchievement(1);
    // Compared with its own earlier value, because the rule is that refresh leaves a completed
    // record's num alone, whatever it is.
    int before = r1->num;
    r1->refresh();  // complete already: num stays
    EXPECT_EQ(r1->num, before);
}

}  // namespace
