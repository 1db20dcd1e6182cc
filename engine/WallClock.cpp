/*
 * Converts calendar dates to seconds since 1970 and back, and hands out the current time from a
 * replaceable clock. The DateTime methods share two helpers that map a civil date to a day count
 * and back, so weekday, validity and second arithmetic rest on the same pair. The installed clock
 * sits in one mutex-guarded state that current() reads and install() writes.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace eng {
namespace {

// Days from civil, after Howard Hinnant's public-domain algorithm.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day comes at its very end: 1 March has doy 0 and
    // 29 February has doy 365.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

struct ClockState {
    std::mutex mutex;
    std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
};

ClockState& clockState() {
    static ClockState s;
    return s;
}

}  // namespace

int64_t DateTime::toEpochSeconds() const {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

DateTime DateTime::fromEpochSeconds(int64_t s) {
    // Rounds down rather than towards zero, which would leave rest negative before 1970. For s =
    // -1, days is -1 and rest is 86399, giving 1969-12-31 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rest = s - days * 86400;
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

// days % 7 lies in -6..6, so adding 11 keeps the sum positive before the last modulo; day 0 gives
// 11 % 7 = 4.
int DateTime::dayOfWeek() const {
    int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((days % 7) + 11) % 7);
}

bool DateTime::valid() const {
    if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return false;
    // An impossible day rolls into the next month: 2023-02-30 comes back as 03-02 and fails the
    // comparison.
    DateTime round = fromEpochSeconds(toEpochSeconds());
    return round.day == day && round.month == month;
}

std::string DateTime::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

DateTime SystemWallClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

DateTime WallClock::current() {
    std::shared_ptr<WallClock> c;
    {
        // The lock covers only the pointer copy. now() runs after its release, so a clock may
        // itself call install(), and the copy keeps it alive meanwhile.
        auto& s = clockState();
        std::lock_guard lock(s.mutex);
        c = s.clock;
    }
    return c->now();
}

void WallClock::install(std::shared_ptr<WallClock> clock) {
    auto& s = clockState();
    std::lock_guard lock(s.mutex);
    s.clock = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

}  // namespace eng
