#pragma once
// A daily bonus: an achievement event that happens at most once per calendar day of
// the local wall clock and keeps a row of GetDayCount() day states for a streak of
// consecutive days. Each day of the streak makes the next day of the row Available;
// a gap of two days or more, or a day after a completed row, starts again at day 0.
// Available days are claimed (Rewarded) through Reward or RewardOne.
//
// Stored (typed preference entries): GetKey() + "_time", the day of the last
// happening as "yyyy-mm-dd 00:00:00"; GetKey() + "_daily", the state names in day
// order joined by ",". The value given to Check is ignored.
#include <optional>
#include <string>
#include <vector>

#include "engine/WallClock.h"
#include "profile/achievements/AbsAchievementEvent.h"

namespace Qv::Achievements {

class AbsDailyBonusEvent : public AbsAchievementEvent {
    ENG_CLASS(AbsDailyBonusEvent, AbsAchievementEvent)

    static constexpr const char* KEY = "DailyBonusEvent";

    enum class DailyState : int { Unavailable = 0, Available = 1, Rewarded = 2 };

    bool OnHappen(const std::any& value) override;
    // Claims every available day.
    void OnReward() override;
    std::string GetKey() const override { return KEY; }
    // A daily bonus is never done, so every Check asks OnHappen; the day states are
    // its marks, which is why Reward looks at them and not at these.
    bool IsDone() const override { return false; }
    void Done() override {}
    bool IsRewarded() const override { return false; }
    void Rewarded() override {}
    void Reward() override;

    // The number of days in the row.
    virtual int GetDayCount() const = 0;
    // Gives the reward of one day, counted from 0.
    virtual void OnReward(int dayIndex) = 0;

    // Claims every Available day from 0 to dayIndex, in increasing order: each is set
    // Rewarded (stored at once), then OnReward(d) runs. A day whose OnReward throws is
    // made Available again and the error goes on to the caller; later days wait.
    void Reward(int dayIndex);
    // The same for that one day.
    void RewardOne(int dayIndex);
    // The highest day that is Available or Rewarded, -1 for none; GetNewDay is the next.
    int GetNewDay();
    int GetLastRewardedDay();
    // Entry i of the row; std::out_of_range outside 0 .. GetDayCount() - 1.
    DailyState GetDailyState(int dayIndex);
    // Changes entry i and stores the whole row.
    void SetDailyState(int dayIndex, DailyState state);
    // The cached row, read again from the store when none is cached or refresh is
    // set. A position that is missing or holds no state name reads Unavailable and
    // is logged.
    std::vector<DailyState>& GetDailyStates(bool refresh);
    // Caches and stores the row; with none, stores "Available", so the next read has
    // day 0 Available and every other day Unavailable.
    void SetDailyStates(std::optional<std::vector<DailyState>> list);
    void ClearDailyStates() { SetDailyStates(std::nullopt); }
    // The stored day of the last happening; yesterday when none is stored.
    // std::invalid_argument, naming key and text, for a stored text that is no date.
    eng::DateTime GetLastDateTime() const;
    void SetLastDateTime() { SetLastDateTime(GetToday()); }
    void SetLastDateTime(const eng::DateTime& dateTime);

    // The local date at 00:00:00, and the day before.
    static eng::DateTime GetToday();
    static eng::DateTime GetYestoday();

    static const char* StateName(DailyState state);
    static std::optional<DailyState> ParseState(const std::string& name);

    std::optional<std::vector<DailyState>> dailyStates;

private:
    // Claims day d when it is Available.
    void Claim(int d);
    void CheckIndex(int dayIndex);
};

}  // namespace Qv::Achievements
