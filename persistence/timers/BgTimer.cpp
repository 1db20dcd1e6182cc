/*
 * Keeps a list of timer items in step with a database table and posts those that have fallen due.
 * The store is opened by Start or by the first Add, whichever comes first. Update limits how often
 * Check runs; Check walks the list, posts each due item, then either moves it on with Next and
 * stores it or removes it. List and table are changed together, so a restart finds the items as
 * they were last stored.
 */
#include "persistence/timers/BgTimer.h"

#include <algorithm>
#include <limits>

#include "framework/Dev.h"
#include "framework/events/EventManager.h"
#include "persistence/sqlites/orm/EnumNames.h"
#include "persistence/sqlites/orm/QvSqliteOrmHelper.h"
#include "persistence/sqlites/orm/attributes/ColumnAttribute.h"

using Qv::Datas::Sqlites::Orm::Attributes::ColumnAttribute;

ENG_REGISTER(BgTimer) { ENG_FIELD(checkTimeStep); }

ENG_REGISTER(BgTimer::BgTimerItem) {
    ENG_FIELD(time);
    ENG_FIELD(timeSpan);
    ENG_FIELD(timerType);
    ENG_FIELD(session).Annotate(ColumnAttribute({.IsPrimaryKey = true}));
}

namespace {

// The comma expression runs the registration while statics are initialised and yields true
// whatever Register returns.
const bool timerTypeNames = (Qv::Datas::Sqlites::Orm::EnumNames::Register<BgTimer::TimerType>(
                                 {{BgTimer::TimerType::Once, "Once"}, {BgTimer::TimerType::Loop, "Loop"}}),
                             true);

// A period is counted in ticks of 100 ns, while the clock is compared in whole seconds.
constexpr int64_t kTicksPerSecond = 10000000;

}  // namespace

BgTimer::BgTimer() = default;
BgTimer::~BgTimer() = default;

void BgTimer::EnsureStore() {
    if (loaded_) return;
    loaded_ = true;
    sqliOrmHelper = std::make_unique<Qv::Datas::Sqlites::Orm::QvSqliteOrmHelper>(kDbName);
    if (!sqliOrmHelper->IsTableExist<BgTimerItem>()) sqliOrmHelper->CreateTable<BgTimerItem>();
    auto stored = sqliOrmHelper->SelectAll<BgTimerItem>();
    // Items added before the first frame stay behind the stored ones.
    std::vector<std::shared_ptr<BgTimerItem>> loaded;
    // Without a result from the table, the list keeps just the items of this run.
    if (stored)
        for (auto& item : *stored) loaded.push_back(std::make_shared<BgTimerItem>(std::move(item)));
    loaded.insert(loaded.end(), bgTimerItems.begin(), bgTimerItems.end());
    bgTimerItems = std::move(loaded);
}

bool BgTimer::Add(const std::shared_ptr<BgTimerItem>& item) {
    if (!item) return false;
    if (item->timerType == TimerType::Loop && item->timeSpan.count() <= 0) {
        Dev::Log::E("BgTimer.Add: the Loop item \"" + item->session + "\" needs a positive period");
        return false;
    }
    // Loading must come before the item is listed and stored; otherwise its own row would be read
    // back as a second object.
    EnsureStore();
    // Compared by pointer, so adding a listed item again just rewrites its row.
    if (std::find(bgTimerItems.begin(), bgTimerItems.end(), item) == bgTimerItems.end()) bgTimerItems.push_back(item);
    if (sqliOrmHelper->InsertOrUpdate(*item)) return true;
    Dev::Log::E("BgTimer.Add: the item \"" + item->session + "\" was not stored; it lasts for this run only");
    return false;
}

bool BgTimer::Remove(const std::shared_ptr<BgTimerItem>& item) {
    if (!item) return false;
    auto it = std::find(bgTimerItems.begin(), bgTimerItems.end(), item);
    if (it != bgTimerItems.end()) bgTimerItems.erase(it);
    // The result tells about the row, not the list: before the store is open the item leaves the
    // list and this still returns false.
    return sqliOrmHelper && sqliOrmHelper->Delete(*item);
}

bool BgTimer::Remove(const std::string& session) {
    // This copy keeps the item alive while the other overload erases it from the list and then
    // reads it for the delete.
    std::shared_ptr<BgTimerItem> item = GetItem(session);
    return item && Remove(item);
}

std::shared_ptr<BgTimer::BgTimerItem> BgTimer::GetItem(const std::string& session) {
    try {
        for (const auto& item : bgTimerItems)
            if (item && item->session == session) return item;
    } catch (const std::exception& e) {
        Dev::Log::E(e);
    }
    return nullptr;
}

// The list shares the item object, so changed fields count at once; this call is what makes them
// last beyond the run.
bool BgTimer::Update(const std::shared_ptr<BgTimerItem>& item) { return item && sqliOrmHelper && sqliOrmHelper->Update(*item); }

bool BgTimer::Next(BgTimerItem& item) {
    const int64_t period = item.timeSpan.count();
    if (period <= 0) {
        Dev::Log::E("BgTimer.Next: the item \"" + item.session + "\" has no positive period");
        return false;
    }
    const int64_t elapsed = eng::WallClock::current().toEpochSeconds() - item.time.toEpochSeconds();
    if (elapsed < 0) return true;  // not due yet: it stays
    // Capped, because a very distant due time would overflow the multiplication into ticks.
    const int64_t elapsedTicks = elapsed > std::numeric_limits<int64_t>::max() / kTicksPerSecond
                                     ? std::numeric_limits<int64_t>::max()
                                     : elapsed * kTicksPerSecond;
    // The first due time after now: an item due exactly now moves one period on, so
    // that the next check does not post it again.
    const int64_t n = elapsedTicks / period + 1;
    // Tested by division, since n * period itself could overflow.
    if (n > std::numeric_limits<int64_t>::max() / period) {
        Dev::Log::E("BgTimer.Next: the item \"" + item.session + "\" cannot move that far");
        return false;
    }
    // With a period of 1.5 s (15000000 ticks) and 4 s elapsed, n is 40000000 / 15000000 + 1 = 3
    // and step is 45000000 ticks, or 4.5 s; the due time moves on by 5 s.
    const int64_t step = n * period;
    // Whole seconds, rounded up so that the due time never lies before the true one.
    item.time = item.time.addSeconds(step / kTicksPerSecond + (step % kTicksPerSecond ? 1 : 0));
    return true;
}

eng::DateTime BgTimer::GetNext12() {
    eng::DateTime now = eng::WallClock::current();
    eng::DateTime day{now.year, now.month, now.day, 0, 0, 0};
    // At 12:00:00 exactly the hour is no longer below 12, so the result is the coming midnight.
    if (now.hour < 12) return day.addSeconds(12 * 3600);
    return day.addSeconds(24 * 3600);
}

void BgTimer::Start() { EnsureStore(); }

void BgTimer::Update() {
    const eng::DateTime now = eng::WallClock::current();
    // The initial value of last lies so far back that the first frame passes this test.
    if (now.minute == last.minute && static_cast<double>(now.toEpochSeconds() - last.toEpochSeconds()) < checkTimeStep) return;
    // Set before the check, so that a check that throws is not repeated at every frame.
    last = now;
    try {
        Check(now);
    } catch (const std::exception& e) {
        // A failing veto handler ends this check; the rest is looked at in the next one.
        Dev::Log::E(e);
    }
}

void BgTimer::Check(const eng::DateTime& now) {
    // Over a snapshot: listeners may add items (first looked at next time) or remove some.
    const auto items = bgTimerItems;
    // Runs from the newest item to the oldest; the snapshot's pointers keep items alive even when
    // a listener removes them.
    for (size_t i = items.size(); i-- > 0;) {
        const std::shared_ptr<BgTimerItem>& item = items[i];
        // Skips an item that a listener removed earlier in this same pass.
        if (std::find(bgTimerItems.begin(), bgTimerItems.end(), item) == bgTimerItems.end()) continue;
        if (now.toEpochSeconds() - item->time.toEpochSeconds() < 0) continue;
        // If this throws, the item is neither moved nor removed and is still due at the next
        // check.
        Qv::Events::EventManager::Instance().Post<BgTimerItem>(*item);
        // A Loop item that Next cannot move on is removed like a Once item, or it would be posted
        // at every check.
        if (item->timerType == TimerType::Loop && Next(*item)) Update(item);
        else Remove(item);
    }
}

void BgTimer::OnDestroy() {
    // Nothing needs saving here, as Add, Update and Remove write to the table when they are
    // called.
    if (sqliOrmHelper) sqliOrmHelper->CloseConnection();
}
