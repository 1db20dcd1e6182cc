/*
 * Fills a local notice with the given type and posts it through the shared event manager.
 */
#include "profile/stores/StoreEvent.h"

#include "framework/events/EventManager.h"

namespace Qv::Stores {

void StoreEvent::Post(StoreEventType storeEventType) {
    StoreEvent event;
    event.storeEventType = storeEventType;
    Qv::Events::EventManager::Instance().Post<StoreEvent>(event);
}

}  // namespace Qv::Stores
