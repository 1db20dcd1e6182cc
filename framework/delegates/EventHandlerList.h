#pragma once
// A table from event keys to handler chains, for classes that keep the handlers of
// their events in one place. A key is the address of a static object of the class
// that declares the event.
#include <any>
#include <map>
#include <vector>

#include "framework/delegates/Delegate.h"

namespace Qv::Cs::Delegates {

using EventKey = const void*;

class EventHandlerList {
public:
    void AddHandler(EventKey key, const Delegate& handler);
    // Removes the last added copy of handler; nothing when it is not there.
    void RemoveHandler(EventKey key, const Delegate& handler);
    // The chain in invocation order; null when nothing was ever stored under key.
    const std::vector<Delegate>* Find(EventKey key) const;
    // Calls each handler of a snapshot of the chain, so handlers may remove themselves.
    void Raise(EventKey key, const std::any& arg = {}) const;

private:
    std::map<EventKey, std::vector<Delegate>> chains_;
};

}  // namespace Qv::Cs::Delegates
