#include "profile/constant/PowerTimer.h"

#include <cmath>

#include "engine/Log.h"
#include "persistence/FileUtils.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/constant/MyUtil.h"

ENG_REGISTER(PowerTimer) {}

namespace {

constexpr const char* kPowerTimerTag = "PowerTimer";

eng::DateTime midnight(int year, int month, int day) { return eng::DateTime{year, month, day, 0, 0, 0}; }

// Whole days from a to b, both at midnight.
int daysBetween(const eng::DateTime& a, const eng::DateTime& b) {
    return static_cast<int>(std::floor(Corvel::Constant::MyUtil::DateDiffDay(midnight(b.year, b.month, b.day),
                                                                            midnight(a.year, a.month, a.day))));
}

}  // namespace

void PowerTimer::Awake() {
    using Corvel::Constant::MyUtil;
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    achievement = &Corvel::Constant::MyAchievement::GetInstance();
    data = &FileUtils::getInstance();
    awake_time = eng::WallClock::current();
    totol_time = achievement->Total_time();
    eng::DateTime now = awake_time;
    if (MyUtil::DateDiff(now, environment->Power_date()) < 0) {
        // The device clock is behind the refill time: no play time and no energy this
        // visit, and no day counted from a date that cannot be trusted. The day count
        // of the first launch still holds, so analytics never report day 0 or less.
        countGameDays(now);
        setEnabled(false);
        return;
    }
    countDays(now);
    countGameDays(now);
}

void PowerTimer::countDays(const eng::DateTime& now) {
    auto part = [&](const char* key, int fallback) { return data->TryReadInt(key).value_or(fallback); };
    eng::DateTime last = midnight(part("last_time_year", now.year), part("last_time_month", now.month),
                                  part("last_time_day", now.day));
    if (!last.valid()) {
        eng::Log::error(kPowerTimerTag, "stored last visit " + last.toString() + " is no valid date; taken as today");
        last = midnight(now.year, now.month, now.day);
    }
    bool visited = data->ReadFile("last_time_second").has_value();
    int gap = daysBetween(last, now);
    // A clock set back before the last visit keeps the later date, so setting it
    // right again does not count a break in the streak.
    if (gap >= 0) {
        data->WriteFile("last_time_year", now.year);
        data->WriteFile("last_time_month", now.month);
        data->WriteFile("last_time_day", now.day);
        data->WriteFile("last_time_minute", now.minute);
        data->WriteFile("last_time_second", now.second);
    }
    if (gap > 0 || !visited) {
        if (gap == 1) {
            achievement->setContinuous_days(achievement->Continuous_days() + 1);
        } else {
            achievement->setNo_game_days(gap);
            achievement->setContinuous_days(1);
        }
    }
}

void PowerTimer::countGameDays(const eng::DateTime& now) {
    auto stored = data->TryReadInt("first_time");
    if (stored) {
        int f = *stored;
        eng::DateTime first = midnight(f / 10000, f % 10000 / 100, f % 100);
        if (first.valid()) {
            environment->game_days = std::max(1, daysBetween(first, now) + 1);
            return;
        }
        eng::Log::error(kPowerTimerTag,
                        "stored first launch " + std::to_string(f) + " is no valid date; today counts as day 1");
    }
    if (!stored) data->WriteFile("first_time", now.year * 10000 + now.month * 100 + now.day);
    environment->game_days = 1;
}

void PowerTimer::Update() {
    using Corvel::Constant::MyUtil;
    eng::DateTime now = eng::WallClock::current();
    float elapsed = static_cast<float>(MyUtil::DateDiff(now, awake_time));
    achievement->setOnce_time(elapsed);
    achievement->setTotal_time(totol_time + elapsed);
    if (environment->Power() == environment->Max_power()) return;
    double since = MyUtil::DateDiff(now, environment->Power_date());
    if (since < 0) {
        // Clock set back during the visit: stop here rather than show a negative
        // countdown.
        setEnabled(false);
        return;
    }
    environment->setPower_time(static_cast<float>(since));
}
