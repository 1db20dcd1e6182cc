#pragma once
// Keeps a condition that fails again and again (a read-only data folder, a full
// disk) from writing one log line per frame: the first failure is logged at once,
// later ones at most once per interval while the condition lasts, each with the
// count of those held back. A success after failures logs once that it cleared.
#include <chrono>
#include <string>
#include <string_view>

namespace eng {

class LogThrottle {
public:
    using Clock = std::chrono::steady_clock;

    explicit LogThrottle(std::string tag, Clock::duration interval = std::chrono::minutes(1))
        : tag_(std::move(tag)), interval_(interval) {}

    // Logs text as an error unless one was logged less than an interval ago.
    // Returns true when it was logged.
    bool failed(std::string_view text, Clock::time_point now);
    // Ends a failing spell: logs text (info) when failures came before it.
    void succeeded(std::string_view text, Clock::time_point now);
    bool failing() const { return failing_; }

private:
    std::string tag_;
    Clock::duration interval_;
    bool failing_ = false;
    Clock::time_point lastLogged_{};
    long heldBack_ = 0;
};

}  // namespace eng
