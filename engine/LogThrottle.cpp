/*
 * Logs the first failure of a spell, counts repeats inside the interval and adds that count to the
 * next line written, whether another failure or the recovery.
 */
#include "engine/LogThrottle.h"

#include "engine/Log.h"

namespace eng {

bool LogThrottle::failed(std::string_view text, Clock::time_point now) {
    // With a one-minute interval, failures at 0, 10 and 70 s are logged at 0 and 70, the latter
    // with 1 held back.
    if (failing_ && now - lastLogged_ < interval_) {
        ++heldBack_;
        return false;
    }
    std::string line(text);
    if (heldBack_ > 0) line += " (" + std::to_string(heldBack_) + " more like it since the last report)";
    Log::error(tag_, line);
    failing_ = true;
    lastLogged_ = now;
    heldBack_ = 0;
    return true;
}

void LogThrottle::succeeded(std::string_view text, Clock::time_point) {
    if (!failing_) return;
    std::string line(text);
    if (heldBack_ > 0) line += " (after " + std::to_string(heldBack_) + " more failures)";
    Log::info(tag_, line);
    failing_ = false;
    heldBack_ = 0;
}

}  // namespace eng
