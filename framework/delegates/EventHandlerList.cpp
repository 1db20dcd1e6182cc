/*
 * Keeps one chain of handlers per key, appended in call order, and raises an event by running
 * through a copy of its chain.
 */
#include "framework/delegates/EventHandlerList.h"

#include <algorithm>

namespace Qv::Cs::Delegates {

void EventHandlerList::AddHandler(EventKey key, const Delegate& handler) {
    if (handler) chains_[key].push_back(handler);
}

void EventHandlerList::RemoveHandler(EventKey key, const Delegate& handler) {
    auto it = chains_.find(key);
    if (it == chains_.end()) return;
    auto& chain = it->second;
    auto pos = std::find(chain.rbegin(), chain.rend(), handler);
    // A reverse iterator's base() is one past its element, hence the next: in A, B, A, removing A
    // erases index 2 and leaves A, B.
    if (pos != chain.rend()) chain.erase(std::next(pos).base());
}

const std::vector<Delegate>* EventHandlerList::Find(EventKey key) const {
    auto it = chains_.find(key);
    return it == chains_.end() ? nullptr : &it->second;
}

void EventHandlerList::Raise(EventKey key, const std::any& arg) const {
    const std::vector<Delegate>* chain = Find(key);
    if (!chain) return;
    std::vector<Delegate> snapshot = *chain;
    for (const auto& d : snapshot) d(arg);
}

}  // namespace Qv::Cs::Delegates
