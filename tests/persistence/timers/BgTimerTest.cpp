/*
 * Runs the timer service frame by frame against a hand-set clock and compares three things: the
 * sessions a listener hears, the service's item list and the rows on disk. Items enter through
 * Add, or are written to the file before the service starts. The first frame after a start loads
 * the file and makes the first check, so a test creates the service, sets the clock and then steps
 * a frame. The database file is deleted before and after each test, so no test sees another's
 * rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WallClock.h"
#include "framework/events/EventManager.h"
#include "persistence/timers/BgTimer.h"
#include "persistence/sqlites/qvsqlite/QvSqliteHelper.h"

namespace {

using Item = BgTimer::BgTimerItem;
using eng::DateTime;
using std::chrono::seconds;

// Keeps the sessions in the order posted. The optional hook runs while the post is still under
// way, which lets a test look at the service from inside it.
struct Hearer {
    std::vector<std::string> sessions;
    std::function<void(Item&)> also;
    void OnTimer(Item& item) {
        sessions.push_back(item.session);
        if (also) also(item);
    }
};

struct BgTimerTest : ::testing::Test {
    std::filesystem::path file = eng::Paths::dataDir() / BgTimer::kDbName;
    std::shared_ptr<eng::ManualWallClock> clock = std::make_shared<eng::ManualWallClock>(DateTime{2024, 5, 1, 10, 5, 0});
    eng::Engine engine;
    Hearer heard;
    eng::LogCapture log;

    // remove_all takes a directory as well as a file, and one test puts a directory at this path.
    // A missing path is not an error.
    BgTimerTest() { std::filesystem::remove_all(file); }
    // The clock goes in before a test first calls timer(), so the service works with the set time
    // from its start.
    void SetUp() override {
        eng::WallClock::install(clock);
        Qv::Events::EventManager::Instance().Register(Qv::Events::Listener<Item>(&heard, &Hearer::OnTimer));
    }
    // The listener points into this fixture, so it must leave the shared event manager before
    // heard is destroyed. The file can go only after the scene change has ended the service that
    // holds it open.
    void TearDown() override {
        Qv::Events::EventManager::Instance().Unregister(Qv::Events::Listener<Item>(&heard, &Hearer::OnTimer));
        eng::WallClock::install(nullptr);
        engine.NewScene("end");  // the service closes its file
        std::filesystem::remove_all(file);
    }

    BgTimer* timer() { return BgTimer::Instance(); }
    void Frame() { engine.Step(1); }
    // The clock moves first, so the check made in this frame already sees the new time.
    void At(DateTime t) {
        clock->set(t);
        Frame();
    }
    // Ends this run of the service and brings up a new one, which loads the file at
    // its first frame.
    void Restart() {
        engine.NewScene("restarted");
        // Called for its side effect: asking for the instance creates the new service.
        timer();
    }

    // The test keeps a pointer to the same object that the service lists, so it can later read a
    // due time the service has moved.
    static std::shared_ptr<Item> MakeItem(std::string session, DateTime due, BgTimer::TimerType type = BgTimer::TimerType::Once,
                                          Qv::Datas::Sqlites::Orm::TimeSpan period = {}) {
        auto item = std::make_shared<Item>();
        item->session = std::move(session);
        item->time = due;
        item->timerType = type;
        item->timeSpan = period;
        return item;
    }
    // time, timeSpan, timerType and session of every stored row, as stored.
    std::vector<std::vector<std::string>> Stored() {
        Qv::Datas::Sqlites::QvSqlite::QvSqliteHelper sql(BgTimer::kDbName);
        std::vector<std::vector<std::string>> out;
        auto r = sql.ExecuteQuery("SELECT time, timeSpan, timerType, session FROM BgTimerItem ORDER BY rowid");
        // A failed query, such as one on a table not yet made, gives the same empty list as a
        // table with no rows.
        if (!r) return out;
        for (auto& row : r->Rows) {
            std::vector<std::string> cells;
            for (auto& c : row) cells.push_back(std::get<std::string>(c));
            out.push_back(cells);
        }
        return out;
    }
    using Rows = std::vector<std::vector<std::string>>;
    using Heard = std::vector<std::string>;
};

TEST_F(BgTimerTest, AOnceItemIsPostedOnceThenGone) {
    auto item = MakeItem("offer", {2024, 5, 1, 10, 6, 0});
    ASSERT_TRUE(timer()->Add(item));
    Frame();  // the first frame loads and checks: not due yet
    EXPECT_TRUE(heard.sessions.empty());
    EXPECT_EQ(Stored(), (Rows{{"2024-05-01 10:06:00", "00:00:00", "Once", "offer"}}));

    bool listedWhilePosted = false;
    // Looks from inside the post: the item must still be listed and its row still stored. The
    // checks after the frame find both gone, so removal follows posting.
    heard.also = [&](Item&) { listedWhilePosted = timer()->GetItem("offer") == item && Stored().size() == 1; };
    At({2024, 5, 1, 10, 6, 0});  // due exactly at the check
    EXPECT_EQ(heard.sessions, Heard{"offer"});
    EXPECT_TRUE(listedWhilePosted);
    EXPECT_EQ(timer()->GetItem("offer"), nullptr);
    EXPECT_TRUE(Stored().empty());
    At({2024, 5, 1, 10, 7, 0});
    EXPECT_EQ(heard.sessions, Heard{"offer"});
}

TEST_F(BgTimerTest, ALoopItemSkipsMissedPeriodsAndFallsDueAgain) {
    // Counting on from 10:02:30 in steps of 60 s gives 10:03:30, 10:04:30 and 10:05:30. The last
    // is the first one after 10:05:00, so three passed due times make one post.
    auto item = MakeItem("tick", {2024, 5, 1, 10, 2, 30}, BgTimer::TimerType::Loop, seconds(60));
    ASSERT_TRUE(timer()->Add(item));
    Frame();  // 150 s overdue: posted once, due 30 s after this check
    EXPECT_EQ(heard.sessions, Heard{"tick"});
    EXPECT_EQ(item->time, (DateTime{2024, 5, 1, 10, 5, 30}));
    EXPECT_EQ(Stored(), (Rows{{"2024-05-01 10:05:30", "00:01:00", "Loop", "tick"}}));

    At({2024, 5, 1, 10, 5, 20});
    EXPECT_EQ(heard.sessions.size(), 1u);
    At({2024, 5, 1, 10, 5, 30});  // due exactly now: posted, and moved a whole period on
    EXPECT_EQ(heard.sessions.size(), 2u);
    EXPECT_EQ(item->time, (DateTime{2024, 5, 1, 10, 6, 30}));
    // 5 s after the last check, so another check does run; it must not post the item again.
    At({2024, 5, 1, 10, 5, 35});
    EXPECT_EQ(heard.sessions.size(), 2u);
    At({2024, 5, 1, 10, 6, 30});
    EXPECT_EQ(heard.sessions.size(), 3u);
}

TEST_F(BgTimerTest, ChecksRunAtEachNewMinuteAndEveryFiveSeconds) {
    struct Step {
        DateTime now;
        bool checks;
    };
    // The 5 s count from the last check, not the last frame: 10:06:04 makes no check, so 10:06:05
    // is measured from 10:06:00.
    const Step steps[] = {
        {{2024, 5, 1, 10, 5, 58}, true},   // the first check
        {{2024, 5, 1, 10, 6, 0}, true},    // a new minute, 2 s later
        {{2024, 5, 1, 10, 6, 4}, false},   // same minute, 4 s
        {{2024, 5, 1, 10, 6, 5}, true},    // 5 s
        {{2024, 5, 1, 10, 6, 5}, false},
    };
    for (const Step& s : steps) {
        DateTime before = timer()->last;
        At(s.now);
        EXPECT_EQ(timer()->last != before, s.checks) << s.now.toString();
    }
}

TEST_F(BgTimerTest, ItemsSurviveARestart) {
    ASSERT_TRUE(timer()->Add(MakeItem("once", {2024, 5, 1, 10, 30, 0})));
    ASSERT_TRUE(timer()->Add(MakeItem("hourly", {2024, 5, 1, 10, 10, 0}, BgTimer::TimerType::Loop, std::chrono::hours(1))));
    Frame();
    EXPECT_TRUE(heard.sessions.empty());

    Restart();
    // Set after the restart but before its first frame, so the file is loaded with the clock
    // already at 11:00. The hourly item moves from 10:10 to 11:10, the first due time past that.
    clock->set({2024, 5, 1, 11, 0, 0});  // both fell due while the game was closed
    Frame();
    EXPECT_EQ(timer()->bgTimerItems.size(), 1u);
    EXPECT_EQ(heard.sessions, (Heard{"hourly", "once"}));  // walked from the last listed down
    EXPECT_EQ(Stored(), (Rows{{"2024-05-01 11:10:00", "01:00:00", "Loop", "hourly"}}));

    // A second restart shows that the moved due time came back from the file, not from memory.
    Restart();
    At({2024, 5, 1, 11, 10, 0});
    EXPECT_EQ(heard.sessions, (Heard{"hourly", "once", "hourly"}));
}

TEST_F(BgTimerTest, TheSessionIsTheRowKey) {
    // Two items of one session: both listed and each posted when due, one row, the
    // later item's.
    auto first = MakeItem("gift", {2024, 5, 1, 10, 6, 0});
    auto second = MakeItem("gift", {2024, 5, 1, 10, 7, 0});
    ASSERT_TRUE(timer()->Add(first));
    ASSERT_TRUE(timer()->Add(second));
    {
        // The table the service made: the four columns, the session the key.
        Qv::Datas::Sqlites::QvSqlite::QvSqliteHelper sql(BgTimer::kDbName);
        // pk is 1 for the key column and 0 for the others. It comes back as an integer, unlike the
        // two text columns.
        auto columns = sql.ExecuteQuery("SELECT name, type, pk FROM pragma_table_info('BgTimerItem')");
        ASSERT_TRUE(columns);
        std::vector<std::string> layout;
        for (auto& row : columns->Rows)
            layout.push_back(std::get<std::string>(row[0]) + " " + std::get<std::string>(row[1]) + " " +
                             std::to_string(std::get<int64_t>(row[2])));
        EXPECT_EQ(layout,
                  (std::vector<std::string>{"time TEXT 0", "timeSpan TEXT 0", "timerType TEXT 0", "session TEXT 1"}));
    }
    EXPECT_EQ(timer()->bgTimerItems.size(), 2u);
    EXPECT_EQ(Stored(), (Rows{{"2024-05-01 10:07:00", "00:00:00", "Once", "gift"}}));
    // With two items of one session listed, the lookup gives the one added first, while the row
    // holds the second.
    EXPECT_EQ(timer()->GetItem("gift"), first);
    At({2024, 5, 1, 10, 6, 0});
    EXPECT_EQ(heard.sessions, Heard{"gift"});
    // Posting the first removed the session's row: the second lives in memory only.
    EXPECT_TRUE(Stored().empty());
    At({2024, 5, 1, 10, 7, 0});
    EXPECT_EQ(heard.sessions, (Heard{"gift", "gift"}));
    Restart();
    Frame();
    EXPECT_TRUE(timer()->bgTimerItems.empty());
}

TEST_F(BgTimerTest, AFileWithTheFourColumnsIsReadAndEmptied) {
    {
        // The inner block closes this connection before the service is created and opens the file
        // itself.
        Qv::Datas::Sqlites::QvSqlite::QvSqliteHelper sql(BgTimer::kDbName);
        ASSERT_TRUE(sql.ExecuteQuery(
            "CREATE TABLE BgTimerItem (time TEXT, timeSpan TEXT, timerType TEXT, session TEXT PRIMARY KEY)"));
        ASSERT_TRUE(
            sql.ExecuteQuery("INSERT INTO BgTimerItem VALUES ('2024-05-01 09:00:00', '00:00:00', 'Once', 'offer')"));
    }
    timer();
    Frame();  // loads the row and posts it: it was due before the start
    EXPECT_EQ(heard.sessions, Heard{"offer"});
    EXPECT_TRUE(Stored().empty());
    Restart();
    Frame();
    EXPECT_EQ(heard.sessions, Heard{"offer"}) << "a one-shot item fires once, not at every start";
}

TEST_F(BgTimerTest, ALoopNeedsAPositivePeriod) {
    // Adding a zero or negative period could not carry an overdue item past the present.
    for (auto period : {seconds(0), seconds(-60)}) {
        EXPECT_FALSE(timer()->Add(MakeItem("bad", {2024, 5, 1, 10, 0, 0}, BgTimer::TimerType::Loop, period)));
    }
    EXPECT_TRUE(log.contains("needs a positive period"));
    EXPECT_TRUE(timer()->bgTimerItems.empty());
    EXPECT_TRUE(Stored().empty());
    // Goes to Next directly, without Add's check in between, with a loop item whose period was not
    // set.
    Item direct;
    direct.timerType = BgTimer::TimerType::Loop;
    EXPECT_FALSE(timer()->Next(direct));
}

TEST_F(BgTimerTest, AFailureToStoreIsReported) {
    std::filesystem::create_directories(file);  // the database cannot be opened
    auto item = MakeItem("memory", {2024, 5, 1, 10, 6, 0});
    // False here means not stored, but the item is still listed and posted. For a loop without a
    // positive period, false means it was not listed at all.
    EXPECT_FALSE(timer()->Add(item));
    EXPECT_TRUE(log.contains("was not stored"));
    // It still works for this run.
    Frame();
    At({2024, 5, 1, 10, 6, 0});
    EXPECT_EQ(heard.sessions, Heard{"memory"});
}

TEST_F(BgTimerTest, NextNoonOrMidnight) {
    struct Case {
        DateTime now, next;
    };
    // The result is strictly later than now: noon itself gives midnight, and midnight gives noon.
    // The last two rows cross a month end, in a leap year, and a year end.
    const Case cases[] = {
        {{2024, 5, 1, 11, 59, 59}, {2024, 5, 1, 12, 0, 0}},
        {{2024, 5, 1, 0, 0, 0}, {2024, 5, 1, 12, 0, 0}},
        {{2024, 5, 1, 12, 0, 0}, {2024, 5, 2, 0, 0, 0}},
        {{2024, 2, 29, 18, 0, 0}, {2024, 3, 1, 0, 0, 0}},
        {{2024, 12, 31, 18, 0, 0}, {2025, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        clock->set(c.now);
        EXPECT_EQ(BgTimer::GetNext12(), c.next) << c.now.toString();
    }
}

}  // namespace
