#pragma once
// A consumable whose bought units are used at once: the purchase runs Use(n) (which
// reports to no listener), so the count ends where it was and OnUse(n) has run. A
// use that does not succeed fails the purchase, which then takes back the units and
// the payment. OnUse(n) is the concrete item's.
#include "profile/stores/ConsumableItem.h"
#include "profile/stores/IImmediate.h"

namespace Qv::Stores {

class ImmeConsumableItem : public ConsumableItem, public IImmediate {
public:
    using ConsumableItem::OnBuy;
    void OnBuy(int count, IStore& store) override;
};

}  // namespace Qv::Stores
