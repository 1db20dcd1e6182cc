#pragma once
// Elapsed monotonic time, read in whole milliseconds (the fraction cut off). Stopping
// keeps the total; starting again adds to it until Reset.
#include <chrono>
#include <cstdint>
#include <functional>

namespace Qv::Devs {

class Stopwatch {
public:
    using Clock = std::function<std::chrono::nanoseconds()>;

    void Start();
    void Stop();
    void Reset();
    bool IsRunning() const { return running_; }
    int64_t ElapsedMilliseconds() const;

    // The monotonic clock every stopwatch reads; tests install a manual one. An
    // empty function restores the system's steady clock.
    static void SetClock(Clock clock);

private:
    static std::chrono::nanoseconds Now();

    std::chrono::nanoseconds total_{0};
    std::chrono::nanoseconds startedAt_{0};
    bool running_ = false;
};

}  // namespace Qv::Devs
