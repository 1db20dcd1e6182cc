#pragma once
// A store's currency notice on the event bus, posted under the type StoreEvent.
#include <string>

#include "framework/events/IEvent.h"
#include "profile/stores/StoreEventType.h"

namespace Qv::Stores {

class StoreEvent : public Qv::Events::IEvent {
public:
    std::string value;
    std::string pid;
    StoreEventType storeEventType = StoreEventType::CurrencyUpdate;

    // Posts a notice of that type (value and pid empty) through EventManager::Instance().
    static void Post(StoreEventType storeEventType);
};

}  // namespace Qv::Stores
