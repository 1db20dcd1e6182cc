/*
 * Keeps listeners and veto handlers in per-type lists of shared entries and delivers events
 * through them. A post asks the handlers first and, unless one consumes the event, walks a copy of
 * the listener list backwards. Removing or clearing marks an entry dead before dropping it, which
 * is how a copy being walked learns of it. A delayed post waits in a routine of its owner, then
 * takes the same path.
 */
#include "framework/events/Bus.h"

#include <algorithm>
#include <exception>

#include "engine/Routine.h"
#include "framework/Dev.h"

namespace Qv::Events {
namespace {

template <typename List>
void RemoveFirst(List& list, const CallIdentity& id) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->id == id; });
    if (it == list.end()) return;
    (*it)->live = false;
    list.erase(it);
}

template <typename List>
bool Contains(const List& list, const CallIdentity& id) {
    return std::any_of(list.begin(), list.end(), [&](auto& e) { return e->id == id; });
}

template <typename List>
void Silence(List& list) {
    for (auto& e : list) e->live = false;
    list.clear();
}

// The routine holds the event by value, so it lives until delivery; the bus is a bare pointer and
// must outlive the wait.
eng::Routine DelayedPost(Bus* bus, std::type_index type, std::shared_ptr<void> event, float delaySec) {
    co_yield eng::WaitSeconds{delaySec};
    bus->PostErased(type, event.get());
}

}  // namespace

void Bus::RegisterErased(std::type_index type, ErasedListener listener) {
    auto& list = eventsTable[type];
    // A duplicate is dropped and the first keeps its place: registering A, B, A leaves A, B, so B
    // is called before A.
    if (!Contains(list, listener->id)) list.push_back(std::move(listener));
}

void Bus::UnregisterErased(std::type_index type, const CallIdentity& id) { RemoveFirst(eventsTable[type], id); }

void Bus::PostErased(std::type_index type, void* event) {
    if (OnHandleErased(type, event)) return;
    // Copied after the handlers ran, so a listener registered by one of them still gets this
    // event.
    const std::vector<ErasedListener> snapshot = eventsTable[type];
    // Counts down without going below zero: three entries give 2, 1, 0, and an empty list gives no
    // step.
    for (size_t i = snapshot.size(); i-- > 0;) {
        const ErasedListener& l = snapshot[i];
        if (!l->live) continue;
        try {
            l->call(event);
        } catch (const std::exception& e) {
            Dev::Log::E(e.what());
        } catch (...) {
            Dev::Log::E("unknown error in an event listener");
        }
    }
}

void Bus::PostDelayedErased(std::type_index type, std::shared_ptr<void> event, float delaySec,
                            eng::Component* owner) {
    // The order matters: destroyPending is asked only of an owner that passed IsAlive.
    if (!eng::IsAlive(owner) || owner->destroyPending())
        throw std::invalid_argument("delayed post needs a live owner component");
    owner->StartRoutine(DelayedPost(this, type, std::move(event), delaySec));
}

void Bus::ClearErased(std::type_index type) { Silence(eventsTable[type]); }

void Bus::ClearAll() {
    for (auto& [type, list] : eventsTable) Silence(list);
    eventsTable.clear();
}

void Bus::RegisterHandlerErased(std::type_index type, ErasedHandler handler) {
    auto& list = handlersTable[type];
    if (!Contains(list, handler->id)) list.push_back(std::move(handler));
}

void Bus::UnregisterHandlerErased(std::type_index type, const CallIdentity& id) {
    RemoveFirst(handlersTable[type], id);
}

bool Bus::OnHandleErased(std::type_index type, void* event) {
    bool consumed = false;
    handlersTable.try_emplace(type);
    // Live list by position, looked up at every step: a handler added meanwhile is
    // asked in this pass, and one that clears the tables ends it. The entry is held
    // while it runs, so a handler may unregister itself.
    for (size_t i = 0;; ++i) {
        auto it = handlersTable.find(type);
        if (it == handlersTable.end() || i >= it->second.size()) break;
        ErasedHandler h = it->second[i];
        // The call stands left of the ||, so a handler still runs after an earlier one consumed
        // the event; true, then false, stays true.
        consumed = h->call(event) || consumed;
    }
    return consumed;
}

void Bus::ClearHandlerErased(std::type_index type) { Silence(handlersTable[type]); }

void Bus::ClearHandlerAll() {
    for (auto& [type, list] : handlersTable) Silence(list);
    handlersTable.clear();
}

size_t Bus::ListenerCount(std::type_index type) const {
    // Uses find because operator[] would add an empty list, which a const method cannot do.
    auto it = eventsTable.find(type);
    return it == eventsTable.end() ? 0 : it->second.size();
}

size_t Bus::HandlerCount(std::type_index type) const {
    auto it = handlersTable.find(type);
    return it == handlersTable.end() ? 0 : it->second.size();
}

}  // namespace Qv::Events
