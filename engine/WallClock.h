#pragma once
// The device's local date and time. Code asks WallClock::now(); tests install a
// manual clock to move days and hours at will.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Seconds since 1970-01-01 00:00:00, taking the fields as UTC (local time has no
    // zone here; differences between two local times are what callers need).
    int64_t toEpochSeconds() const;
    static DateTime fromEpochSeconds(int64_t seconds);
    // Day of week, 0 = Sunday.
    int dayOfWeek() const;
    DateTime addSeconds(int64_t s) const { return fromEpochSeconds(toEpochSeconds() + s); }
    bool valid() const;
    std::string toString() const;  // "yyyy-mm-dd hh:mm:ss"
    auto operator<=>(const DateTime&) const = default;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime now() const = 0;

    static DateTime current();
    // Replaces the clock (null restores the system clock).
    static void install(std::shared_ptr<WallClock> clock);
};

class SystemWallClock : public WallClock {
public:
    DateTime now() const override;
};

// A clock that stands still until told to move.
class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(DateTime start) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(DateTime t) { now_ = t; }
    void advance(int64_t seconds) { now_ = now_.addSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace eng
