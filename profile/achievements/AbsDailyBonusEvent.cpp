/*
 * Runs a streak of daily rewards on top of the base event. Since the event never counts as done,
 * the inherited Check asks OnHappen each time, which compares today with the stored date, opens
 * the next day of the row and stores the new date. The reward calls all end in Claim, which pays
 * only Available days. The row is cached after its first read, and changes through SetDailyStates
 * go to both cache and store.
 */
#include "profile/achievements/AbsDailyBonusEvent.h"

#include <algorithm>
#include <stdexcept>

#include "engine/prefs/PrefStore.h"
#include "framework/Dev.h"
#include "persistence/sqlites/orm/ColumnText.h"

namespace Qv::Achievements {

ENG_REGISTER(AbsDailyBonusEvent) {}

using Qv::Datas::Sqlites::Orm::ColumnText;

namespace {

constexpr int64_t kSecondsPerDay = 24 * 3600;

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(by, from);
        // Empty parts are kept so that positions still match days: "Available,,Rewarded" gives
        // three parts, and an empty text gives one.
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

// These names are also the stored form, so a changed name makes older rows unreadable to
// ParseState.
const char* AbsDailyBonusEvent::StateName(DailyState state) {
    switch (state) {
        case DailyState::Unavailable:
            return "Unavailable";
        case DailyState::Available:
            return "Available";
        case DailyState::Rewarded:
            return "Rewarded";
    }
    // Reached just for a value outside the enumeration.
    return "Unavailable";
}

std::optional<AbsDailyBonusEvent::DailyState> AbsDailyBonusEvent::ParseState(const std::string& name) {
    // Matches the exact spelling, including case and spaces, by trying the name of each state.
    for (DailyState s : {DailyState::Unavailable, DailyState::Available, DailyState::Rewarded})
        if (name == StateName(s)) return s;
    return std::nullopt;
}

eng::DateTime AbsDailyBonusEvent::GetToday() {
    const eng::DateTime now = eng::WallClock::current();
    return {now.year, now.month, now.day, 0, 0, 0};
}

eng::DateTime AbsDailyBonusEvent::GetYestoday() {
    return GetToday().addSeconds(-kSecondsPerDay);
}

eng::DateTime AbsDailyBonusEvent::GetLastDateTime() const {
    const std::string key = GetKey() + "_time";
    // With yesterday as the default, the very first check counts one day and opens day 0 without
    // clearing the row.
    const std::string text = eng::PrefStore::global().getString(key, ColumnText::DateTimeText(GetYestoday()));
    std::optional<eng::DateTime> date = ColumnText::ParseDateTime(text);
    if (!date) throw std::invalid_argument("stored value of " + key + " \"" + text + "\" is no date and time");
    return *date;
}

void AbsDailyBonusEvent::SetLastDateTime(const eng::DateTime& dateTime) {
    eng::PrefStore::global().setString(GetKey() + "_time", ColumnText::DateTimeText(dateTime));
}

std::vector<AbsDailyBonusEvent::DailyState>& AbsDailyBonusEvent::GetDailyStates(bool refresh) {
    if (dailyStates && !refresh) return *dailyStates;
    const std::string key = GetKey() + "_daily";
    const std::vector<std::string> names = Split(eng::PrefStore::global().getString(key, "Unavailable"), ',');
    const int count = GetDayCount();
    // The row takes its length from GetDayCount, not from the stored text: surplus names are
    // ignored, and a negative count gives an empty row instead of a huge size.
    std::vector<DailyState> row(static_cast<size_t>(count > 0 ? count : 0), DailyState::Unavailable);
    for (size_t i = 0; i < row.size(); ++i) {
        std::optional<DailyState> state = i < names.size() ? ParseState(names[i]) : std::nullopt;
        if (state)
            row[i] = *state;
        else if (i < names.size())
            Dev::Log::E(key + ": day " + std::to_string(i) + " holds \"" + names[i] + "\", no day state");
        else
            Dev::Log::E(key + ": day " + std::to_string(i) + " is not stored");
    }
    dailyStates = std::move(row);
    return *dailyStates;
}

void AbsDailyBonusEvent::SetDailyStates(std::optional<std::vector<DailyState>> list) {
    std::string text = "Available";
    if (list) {
        text.clear();
        // The text has to be built before the list is moved into the cache below.
        for (size_t i = 0; i < list->size(); ++i) text += (i ? "," : "") + std::string(StateName((*list)[i]));
    }
    dailyStates = std::move(list);
    eng::PrefStore::global().setString(GetKey() + "_daily", text);
}

void AbsDailyBonusEvent::CheckIndex(int dayIndex) {
    // Reading the size loads the row when it is not cached yet.
    const size_t size = GetDailyStates(false).size();
    if (dayIndex < 0 || static_cast<size_t>(dayIndex) >= size)
        throw std::out_of_range(GetKey() + ": day " + std::to_string(dayIndex) + " is outside the row of " +
                                std::to_string(size));
}

AbsDailyBonusEvent::DailyState AbsDailyBonusEvent::GetDailyState(int dayIndex) {
    CheckIndex(dayIndex);
    return GetDailyStates(false)[static_cast<size_t>(dayIndex)];
}

void AbsDailyBonusEvent::SetDailyState(int dayIndex, DailyState state) {
    CheckIndex(dayIndex);
    // Works on a copy, so the cache changes only when SetDailyStates takes over the whole row.
    std::vector<DailyState> row = GetDailyStates(false);
    row[static_cast<size_t>(dayIndex)] = state;
    SetDailyStates(std::move(row));
}

int AbsDailyBonusEvent::GetLastRewardedDay() {
    const std::vector<DailyState>& row = GetDailyStates(false);
    // Searches from the end, so earlier gaps do not matter: Rewarded, Available, Unavailable gives
    // 1.
    for (size_t i = row.size(); i-- > 0;)
        if (row[i] == DailyState::Available || row[i] == DailyState::Rewarded) return static_cast<int>(i);
    return -1;
}

int AbsDailyBonusEvent::GetNewDay() {
    return GetLastRewardedDay() + 1;
}

bool AbsDailyBonusEvent::OnHappen(const std::any&) {
    // Whole days since the day of the last happening, truncated toward zero.
    const int64_t days =
        (eng::WallClock::current().toEpochSeconds() - GetLastDateTime().toEpochSeconds()) / kSecondsPerDay;
    int next = 0;
    if (days == 1) {
        // Yesterday's day need not have been claimed; being Available is enough to continue the
        // streak.
        next = GetLastRewardedDay() + 1;
        if (next >= GetDayCount()) {  // a completed row starts again
            // Clearing also drops days that are still Available, so their rewards can no longer be
            // claimed.
            ClearDailyStates();
            next = 0;
        }
    } else if (days < 2) {
        return false;  // the same day, or a clock set back
    } else {
        ClearDailyStates();  // the streak is broken
    }
    SetDailyState(next, DailyState::Available);
    // Written last: if storing the state throws, the old date remains and a later Check can try
    // again.
    SetLastDateTime();
    return true;
}

void AbsDailyBonusEvent::Reward() {
    Dev::Log::D("Reward");
    OnReward();
}

void AbsDailyBonusEvent::OnReward() {
    // The bound is one past the highest opened day. That extra day is Unavailable or cut off by
    // the row's end, so it pays nothing.
    Reward(GetLastRewardedDay() + 1);
}

void AbsDailyBonusEvent::Claim(int d) {
    // Repeated claims stop here, because a paid day is no longer Available.
    if (GetDailyState(d) != DailyState::Available) return;
    // Stored before paying, so a nested claim of the same day from OnReward finds it Rewarded.
    SetDailyState(d, DailyState::Rewarded);
    try {
        OnReward(d);
    } catch (...) {
        SetDailyState(d, DailyState::Available);
        throw;
    }
}

void AbsDailyBonusEvent::Reward(int dayIndex) {
    Dev::Log::D("Reward:" + std::to_string(dayIndex));
    // In a row of 7, an index of 9 is cut to 6; a negative index leaves the loop without a pass.
    const int last = std::min(dayIndex, GetDayCount() - 1);
    for (int d = 0; d <= last; ++d) Claim(d);
}

void AbsDailyBonusEvent::RewardOne(int dayIndex) {
    // Returns quietly for a day outside the row, where Claim would throw std::out_of_range.
    if (dayIndex < 0 || dayIndex >= GetDayCount()) return;
    Claim(dayIndex);
}

}  // namespace Qv::Achievements
