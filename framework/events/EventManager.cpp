/*
 * Forwards each bus operation to a Bus that the manager creates and owns. Listener calls go
 * through one interface pointer and handler calls through the other, but both reach the same
 * object, so a post made here also asks the handlers registered here. Instance shares one manager;
 * one constructed directly has a bus of its own.
 */
#include "framework/events/EventManager.h"

namespace Qv::Events {

EventManager* EventManager::sEventManager = nullptr;

// Relies on owned_ being declared before the two pointers: members are initialized in declaration
// order, so the Bus exists when they are taken from it.
EventManager::EventManager() : owned_(std::make_shared<Bus>()), bus(owned_.get()), busHandler(owned_.get()) {}

EventManager& EventManager::Instance() {
    if (!sEventManager) sEventManager = new EventManager();  // kept for the process
    return *sEventManager;
}

void EventManager::RegisterErased(std::type_index type, ErasedListener listener) {
    bus->RegisterErased(type, std::move(listener));
}
void EventManager::UnregisterErased(std::type_index type, const CallIdentity& id) { bus->UnregisterErased(type, id); }
void EventManager::PostErased(std::type_index type, void* event) { bus->PostErased(type, event); }
void EventManager::PostDelayedErased(std::type_index type, std::shared_ptr<void> event, float delaySec,
                                     eng::Component* owner) {
    // The waiting routine keeps the Bus's address, not the manager's, and posts straight to it.
    bus->PostDelayedErased(type, std::move(event), delaySec, owner);
}
void EventManager::ClearErased(std::type_index type) { bus->ClearErased(type); }
void EventManager::ClearAll() { bus->ClearAll(); }

void EventManager::RegisterHandlerErased(std::type_index type, ErasedHandler handler) {
    busHandler->RegisterHandlerErased(type, std::move(handler));
}
void EventManager::UnregisterHandlerErased(std::type_index type, const CallIdentity& id) {
    busHandler->UnregisterHandlerErased(type, id);
}
bool EventManager::OnHandleErased(std::type_index type, void* event) { return busHandler->OnHandleErased(type, event); }
void EventManager::ClearHandlerErased(std::type_index type) { busHandler->ClearHandlerErased(type); }
void EventManager::ClearHandlerAll() { busHandler->ClearHandlerAll(); }

}  // namespace Qv::Events
