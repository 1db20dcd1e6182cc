// Energy: one point per level start, one point back every 300 s up to the limit,
// counted from a stored start time so that the refill goes on while the game is
// closed.
#include <cmath>

#include "engine/Log.h"
#include "persistence/FileUtils.h"
#include "profile/analytics/CorvelZendal.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/constant/MyUtil.h"

namespace Corvel::Constant {
namespace {

constexpr const char* kMyEnvironmentEnergyTag = "MyEnvironment";

}  // namespace

void MyEnvironment::writePowerDate() {
    data->WriteFile("power_time_year", power_date.year);
    data->WriteFile("power_time_day", power_date.day);
    data->WriteFile("power_time_month", power_date.month);
    data->WriteFile("power_time_hour", power_date.hour);
    data->WriteFile("power_time_minute", power_date.minute);
    data->WriteFile("power_time_second", power_date.second);
}

void MyEnvironment::setPower(int value) {
    eng::Log::info(kMyEnvironmentEnergyTag, std::to_string(power) + " " + std::to_string(value));
    if (power < value || power == max_power) {
        eng::DateTime now = eng::WallClock::current();
        if (MyUtil::DateDiff(now, power_date) < 0) {
            // The device clock was set back before the interval's start.
            eng::Log::info(kMyEnvironmentEnergyTag, "zuobi");
        } else {
            power_date = now;
            writePowerDate();
        }
    }
    if (value >= max_power) setPower_time(0);
    power = std::min(value, max_power);
    data->WriteFile("power", power);
    onResourcesChange.raise();
}

void MyEnvironment::setPower_time(float t) {
    power_time = t;
    if (t >= kPowerSeconds) {
        // Whole intervals become energy; the setter restarts the refill clock now, so
        // the seconds past the last whole interval are dropped (the game's rule).
        setPower(power + static_cast<int>(std::floor(t / kPowerSeconds)));
        if (power > max_power) setPower(max_power);
        power_time = 0;
        t = 0;
    }
    onPowerTimeChange.raise(static_cast<int>(std::floor(t)));
}

void MyEnvironment::initPowerTime() {
    eng::DateTime now = eng::WallClock::current();
    auto part = [&](const char* key, int fallback) { return data->TryReadInt(key).value_or(fallback); };
    eng::DateTime stored;
    stored.year = part("power_time_year", now.year);
    stored.day = part("power_time_day", now.day);
    stored.month = part("power_time_month", now.month);
    stored.hour = part("power_time_hour", now.hour);
    stored.minute = part("power_time_minute", now.minute);
    stored.second = part("power_time_second", now.second);
    if (!stored.valid()) {
        eng::Log::error(kMyEnvironmentEnergyTag,
                        "stored energy refill time " + stored.toString() + " is no valid date; refill starts now");
        stored = now;
    }
    power_date = stored;
    double d = MyUtil::DateDiff(now, power_date);
    if (d > kPowerSeconds) {
        float intervals = static_cast<float>(d / kPowerSeconds);
        int points = static_cast<int>(std::floor(intervals));
        // The setter restarts the refill clock now: the part of an interval that
        // passed while the game was closed is dropped.
        if (intervals > static_cast<float>(max_power))
            setPower(max_power);
        else
            setPower(power + points);
    }
}

void MyEnvironment::setMax_power(int v) {
    max_power = v;
    setPower(v);
    data->WriteFile("max_power", v);
    onResourcesChange.raise();
}

void MyEnvironment::ChangeAddFree() {
    if (add_free) return;
    add_free = true;
    data->WriteFile("add_free", true);
}

bool MyEnvironment::buyPower() {
    if (power == max_power) return true;
    if (diamond < kRefillPrice) return false;
    setPower(max_power);
    setDiamond(diamond - kRefillPrice);
    setPower_time(0);
    CorvelZendal::Bucks_Consume(game_days, level_record, "buyPower", kRefillPrice);
    ZendalLogger::Instance().Energy_Purchased(std::to_string(game_days));
    onbuyPower.raise();
    return true;
}

bool MyEnvironment::buyMaxPower() {
    // Paid with real money: adverts go off and the purchase is reported even when
    // the limit is at its top and cannot rise.
    ChangeAddFree();
    const bool raised = canRaiseMaxPower();
    if (raised)
        setMax_power(max_power + kPowerLimitStep);
    else
        eng::Log::warn(kMyEnvironmentEnergyTag,
                       "energy limit " + std::to_string(max_power) + " is at its top; adverts turned off only");
    ZendalLogger::Instance().EnergyLimit_Purchased(game_days, static_cast<float>(max_power));
    ZendalLogger::Instance().Dollar_Recharge(5, "buyMaxPower");
    onbuyPower.raise();
    return raised;
}

}  // namespace Corvel::Constant
