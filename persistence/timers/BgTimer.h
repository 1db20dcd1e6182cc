#pragma once
// Timers on the device's wall clock that survive restarts. Each item is a row of
// the table BgTimerItem in "BgTimer.db" in the data folder. At its first frame the
// service loads its items; then it checks them at every change of the minute and
// otherwise at most every checkTimeStep seconds, posts each item that has fallen
// due on the event bus (the item itself is the event), and afterwards removes a
// Once item or moves a Loop item on to its next due time after the check.
//
//   auto offer = std::make_shared<BgTimer::BgTimerItem>();
//   offer->session = "offer";
//   offer->time = eng::WallClock::current().addSeconds(48 * 3600);
//   BgTimer::Instance()->Add(offer);
//   Qv::Events::EventManager::Instance().Register(Qv::Events::Listener<BgTimer::BgTimerItem>(this, &Offer::OnTimer));
//
// The table's key is the session: adding an item replaces the stored row of its
// session, so two listed items of one session share one row (the later one's).
// Due times are stored as "yyyy-mm-dd hh:mm:ss". The clock is
// eng::WallClock::current() (tests install a manual one). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/WallClock.h"
#include "framework/SingletonScript.h"
#include "framework/events/IEvent.h"
#include "persistence/sqlites/orm/TimeSpan.h"

namespace Qv::Datas::Sqlites::Orm {
class QvSqliteOrmHelper;
}

class BgTimer : public Qv::Cs::SingletonScript<BgTimer> {
    ENG_OBJECT(BgTimer, Qv::Cs::SingletonScript<BgTimer>)

    enum class TimerType : int32_t {
        Once = 0,  // posted once, then removed
        Loop = 1,  // posted, then moved on by whole periods
    };

    class BgTimerItem : public Qv::Events::IEvent {
        ENG_CLASS(BgTimerItem, void)
        eng::DateTime time;                             // when the item falls due, local wall clock
        Qv::Datas::Sqlites::Orm::TimeSpan timeSpan{0};  // the period of a Loop item
        TimerType timerType = TimerType::Once;
        std::string session = "no";  // the item's name and the row's key
    };

    static constexpr const char* kDbName = "BgTimer.db";

    BgTimer();
    ~BgTimer() override;

    float checkTimeStep = 5;  // seconds
    std::vector<std::shared_ptr<BgTimerItem>> bgTimerItems;
    std::unique_ptr<Qv::Datas::Sqlites::Orm::QvSqliteOrmHelper> sqliOrmHelper;
    eng::DateTime last{1, 1, 1, 0, 0, 0};  // the last check

    // Appends the item and stores it; false, and nothing stored, when the database
    // refused it (the item then lives in memory for this run). A Loop item needs a
    // positive period: one without is refused and not listed.
    bool Add(const std::shared_ptr<BgTimerItem>& item);
    // Removes that item from the list and the row of its session from the table.
    bool Remove(const std::shared_ptr<BgTimerItem>& item);
    bool Remove(const std::string& session);
    // The first listed item of that session, or null.
    std::shared_ptr<BgTimerItem> GetItem(const std::string& session);
    // Writes the item's fields to its row.
    bool Update(const std::shared_ptr<BgTimerItem>& item);
    // Moves a Loop item's due time on to the first of time, time + period, ... that
    // lies after now (an item due now moves one period on). Writes nothing; false for
    // a period that is not positive.
    bool Next(BgTimerItem& item);
    // The next noon or midnight of the local clock.
    static eng::DateTime GetNext12();
    // True once the stored items are loaded (at the service's first frame, or at the
    // first Add); until then the list holds only items added in this run.
    bool IsLoaded() const { return loaded_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Opens the store and loads the items once.
    void EnsureStore();
    void Check(const eng::DateTime& now);

    bool loaded_ = false;
};
