#pragma once
// A non-consumable used at once when bought, whose use registers it with the store
// and starts its listening; the store decides when OnHappen is called. A use that
// does not succeed fails the purchase, which then takes back the bought flag and
// the payment. StartListening, StopListening and OnHappen are the concrete item's.
#include "profile/stores/IContinuous.h"
#include "profile/stores/NonconsumableItem.h"

namespace Qv::Stores {

class ContinuousItem : public NonconsumableItem, public IContinuous {
public:
    void OnBuy(IStore& store) override;
    // Registers the item, then starts listening (unregistered again when that fails).
    void OnUse(IStore& store) override;
    void Register(IStore& store) override { store.Register(*this); }
    void Unregister(IStore& store) override { store.Unregister(*this); }
};

}  // namespace Qv::Stores
