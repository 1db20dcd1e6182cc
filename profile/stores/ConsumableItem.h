#pragma once
// An item bought and used by count (the store's current count).
//   Buy(n): cost = n x the unit price. Not payable: Fail_NotEnough. Else Increase(n),
//           CostDecrease(cost), OnBuy(n): Success.
//   Use(n): fewer than n held: Fail_NotEnough. Else Decrease(n), OnUse(n): Success.
// A count below 1, a unit price below 0 or a cost beyond the int range is an error
// (Fail), never a purchase that pays out. The forms without a count mean 1 unit; the
// forms without a listener report to none.
#include "profile/stores/IConsumable.h"
#include "profile/stores/StoreItem.h"

namespace Qv::Stores {

class ConsumableItem : public StoreItem, public IConsumable {
public:
    BuyStatus Buy(IStore& store) override { return Buy(1, nullptr, store); }
    BuyStatus Buy(StoreListener* listener, IStore& store) override { return Buy(1, listener, store); }
    BuyStatus Buy(int count, IStore& store) override { return Buy(count, nullptr, store); }
    BuyStatus Buy(int count, StoreListener* listener, IStore& store) override;
    UseStatus Use(IStore& store) override { return Use(1, nullptr, store); }
    UseStatus Use(StoreListener* listener, IStore& store) override { return Use(1, listener, store); }
    UseStatus Use(int count, IStore& store) override { return Use(count, nullptr, store); }
    UseStatus Use(int count, StoreListener* listener, IStore& store) override;

    void OnBuy(IStore& store) override { OnBuy(1, store); }
    void OnUse(IStore& store) override { OnUse(1, store); }
    void OnBuy(int count, IStore& store) override = 0;
    void OnUse(int count, IStore& store) override = 0;

    // One unit's price.
    bool CostEnough(IStore& store) override { return CostEnough(GetOneCostCount(store), store); }
    void CostDecrease(IStore& store) override { CostDecrease(GetOneCostCount(store), store); }
    bool CostEnough(int costCount, IStore& store) override { return store.CostEnough(*this, costCount); }
    void CostDecrease(int costCount, IStore& store) override { store.CostDecrease(*this, costCount); }
    // Gives costCount back.
    virtual void CostIncrease(int costCount, IStore& store) { store.CostIncrease(*this, costCount); }

    int GetCurrentCount(IStore& store) override { return store.GetCurrentCount(*this); }
    void Increase(int count, IStore& store) override { store.Increase(*this, count); }
    void Decrease(int count, IStore& store) override { store.Decrease(*this, count); }
};

}  // namespace Qv::Stores
