#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "framework/events/EventManager.h"
#include "persistence/sqlites/qvsqlite/QvSqliteHelper.h"
#include "persistence/timers/BgTimer.h"
#include "profile/achievements/AbsLimitedOffer.h"

namespace {

using eng::DateTime;
using Qv::Achievements::AbsLimitedOffer;
using Calls = std::vector<std::string>;

class ShopOffer : public AbsLimitedOffer {
public:
    void Show() override { calls.push_back("Show"); }
    void Hide() override { calls.push_back("Hide"); }
    void ShowPopup() override { calls.push_back("ShowPopup"); }
    void HidePopup() override { calls.push_back("HidePopup"); }
    static inline Calls calls;
};

class LimitedOffer : public ::testing::Test {
protected:
    static constexpr DateTime kStart{2026, 3, 1, 10, 0, 0};

    void SetUp() override {
        std::filesystem::remove_all(db);
        eng::WallClock::install(clock);
        ShopOffer::calls.clear();
    }
    void TearDown() override {
        engine.NewScene("end");  // the timers close their file
        eng::WallClock::install(nullptr);
        std::filesystem::remove_all(db);
    }

    // A seed whose first draw opens an offer (at most 0.03), or one whose draw does not.
    static uint64_t SeedDrawing(bool opens) {
        for (uint64_t s = 1;; ++s)
            if ((static_cast<double>(eng::Random(s).value()) <= 0.03) == opens) return s;
    }
    // A new scene holding the offer, as at a start of the game; the draw is seeded.
    ShopOffer* StartGame(bool drawOpens) {
        engine.NewScene("main");
        eng::Random::global().seed(SeedDrawing(drawOpens));
        return (new eng::GameObject("offer"))->AddComponent<ShopOffer>();
    }
    Calls Take() { return std::exchange(ShopOffer::calls, {}); }
    // session and due time of every stored timer row.
    std::vector<std::pair<std::string, std::string>> Stored() {
        Qv::Datas::Sqlites::QvSqlite::QvSqliteHelper sql(BgTimer::kDbName);
        std::vector<std::pair<std::string, std::string>> out;
        auto r = sql.ExecuteQuery("SELECT session, time FROM BgTimerItem ORDER BY rowid");
        if (r)
            for (auto& row : r->Rows) out.emplace_back(std::get<std::string>(row[0]), std::get<std::string>(row[1]));
        return out;
    }
    using Rows = std::vector<std::pair<std::string, std::string>>;

    std::filesystem::path db = eng::Paths::dataDir() / BgTimer::kDbName;
    std::shared_ptr<eng::ManualWallClock> clock = std::make_shared<eng::ManualWallClock>(kStart);
    eng::Engine engine;
    eng::LogCapture log;
};

TEST_F(LimitedOffer, AnOfferLastsFortyEightHoursAcrossRestarts) {
    StartGame(true);
    engine.StepSeconds(2.9f);
    EXPECT_TRUE(Take().empty());
    engine.StepSeconds(0.2f);
    EXPECT_EQ(Take(), (Calls{"ShowPopup", "Show"}));
    EXPECT_EQ(Stored(), (Rows{{"LimitedOffer", "2026-03-03 10:00:00"}}));
    engine.StepSeconds(5);
    EXPECT_TRUE(Take().empty());  // one check per start

    // While it is live every start shows it, without drawing a second one.
    clock->set({2026, 3, 3, 9, 59, 0});
    StartGame(true);
    engine.StepSeconds(3.1f);
    EXPECT_EQ(Take(), (Calls{"Show"}));
    EXPECT_EQ(Stored().size(), 1u);

    // When it falls due it is hidden and gone.
    clock->set({2026, 3, 3, 10, 0, 0});
    engine.Step(1);
    EXPECT_EQ(Take(), (Calls{"Hide"}));
    EXPECT_TRUE(Stored().empty());

    // With none live, a draw above 0.03 leaves it hidden; a low one opens the next.
    StartGame(false);
    engine.StepSeconds(3.1f);
    EXPECT_EQ(Take(), (Calls{"Hide"}));
    EXPECT_TRUE(Stored().empty());
    StartGame(true);
    engine.StepSeconds(3.1f);
    EXPECT_EQ(Take(), (Calls{"ShowPopup", "Show"}));
    EXPECT_EQ(Stored(), (Rows{{"LimitedOffer", "2026-03-05 10:00:00"}}));
}

TEST_F(LimitedOffer, TheCheckWaitsForTheTimersToLoad) {
    StartGame(true);
    engine.StepSeconds(3.1f);
    Take();
    ASSERT_EQ(Stored().size(), 1u);

    // The timers of the next start are held back past the check's 3 s.
    StartGame(true);
    BgTimer::Instance()->setEnabled(false);
    engine.StepSeconds(6);
    EXPECT_FALSE(BgTimer::Instance()->IsLoaded());
    EXPECT_TRUE(Take().empty());
    BgTimer::Instance()->setEnabled(true);
    engine.Step(2);
    EXPECT_EQ(Take(), (Calls{"Show"}));  // the stored offer, not a second draw
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(LimitedOffer, OnlyItsOwnItemHidesItAndAGoneOfferHearsNothing) {
    ShopOffer* offer = StartGame(false);
    engine.StepSeconds(3.1f);
    Take();
    BgTimer::BgTimerItem other;
    other.session = "Gift";
    Qv::Events::EventManager::Instance().Post(other);
    EXPECT_TRUE(Take().empty());

    eng::Destroy(offer);
    engine.Step(1);
    BgTimer::BgTimerItem mine;
    mine.session = AbsLimitedOffer::SESSION;
    Qv::Events::EventManager::Instance().Post(mine);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
