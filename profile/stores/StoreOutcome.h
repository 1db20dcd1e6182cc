#pragma once
// The outcome of one purchase or use of a store item, posted on the event bus under
// the type StoreOutcome after the caller's listener has heard it.
#include <string>
#include <vector>

#include "framework/events/IEvent.h"
#include "profile/stores/BuyStatus.h"
#include "profile/stores/UseStatus.h"

namespace Qv::Stores {

class StoreItem;

class StoreOutcome : public Qv::Events::IEvent {
public:
    enum class Action { Buy, Use };

    StoreItem* item = nullptr;
    Action action = Action::Buy;
    int count = 1;                             // units asked for; 1 for the non-consumable kinds
    BuyStatus buyStatus = BuyStatus::Success;  // of a purchase
    UseStatus useStatus = UseStatus::Success;  // of a use
    // For Fail: the error; the steps taken back, the last first; and the steps that
    // could not be taken back (empty unless the store failed again while undoing).
    std::string error;
    std::vector<std::string> undone;
    std::vector<std::string> notUndone;
};

}  // namespace Qv::Stores
