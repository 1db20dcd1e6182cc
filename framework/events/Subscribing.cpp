/*
 * Each report retests all flags; while nobody is subscribed the latch stays unspent, so a later
 * Check can still raise it.
 */
#include "framework/events/Subscribing.h"

#include <algorithm>

namespace Qv::Events {

void Subscribing::Subscribe(const std::string& name) {
    ChangeValue(name, true);
    Check();
}

void Subscribing::Check() {
    bool all = std::all_of(values.begin(), values.end(), [](bool v) { return v; });
    if (all && !done_ && onSubscribingDone.HasSubscribers()) {
        // Set before raising, so a callback that calls Check again raises nothing.
        done_ = true;
        onSubscribingDone.Raise();
    }
}

}  // namespace Qv::Events
