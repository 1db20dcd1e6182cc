/*
 * Adds up time as a stored total plus, while running, the span since the last start. Both ends of
 * a span come from Now, so replacing the clock mid-run would mix two time bases.
 */
#include "framework/devs/Stopwatch.h"

namespace Qv::Devs {
namespace {

Stopwatch::Clock& clock() {
    static Stopwatch::Clock c;
    return c;
}

}  // namespace

std::chrono::nanoseconds Stopwatch::Now() {
    if (clock()) return clock()();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void Stopwatch::SetClock(Clock c) { clock() = std::move(c); }

void Stopwatch::Start() {
    if (running_) return;
    startedAt_ = Now();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    total_ += Now() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    total_ = std::chrono::nanoseconds{0};
    running_ = false;
}

int64_t Stopwatch::ElapsedMilliseconds() const {
    auto t = total_;
    // The sum is cut once, at the end: 1.6 ms stored plus 0.7 ms running reads as 2.
    if (running_) t += Now() - startedAt_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(t).count();
}

}  // namespace Qv::Devs
