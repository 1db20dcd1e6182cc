#pragma once
// A consumable whose use registers it with the store and starts its listening (the
// count used plays no part in that); the store decides when OnHappen is called.
// OnBuy(n), StartListening, StopListening and OnHappen are the concrete item's.
#include "profile/stores/ConsumableItem.h"
#include "profile/stores/IContinuous.h"

namespace Qv::Stores {

class ContConsumableItem : public ConsumableItem, public IContinuous {
public:
    using ConsumableItem::OnUse;
    // Registers the item, then starts listening (unregistered again when that fails).
    void OnUse(int count, IStore& store) override;
    void Register(IStore& store) override { store.Register(*this); }
    void Unregister(IStore& store) override { store.Unregister(*this); }
};

}  // namespace Qv::Stores
