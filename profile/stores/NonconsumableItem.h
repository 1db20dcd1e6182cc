#pragma once
// An item bought once (the store's bought flag) and used once (its used flag).
//   Buy: already bought: Fail_Bought. Price not payable: Fail_NotEnough. Else
//        SetBought(true), CostDecrease, OnBuy: Success.
//   Use: not bought: Fail_NotEnough. Already used: Fail_Used. Else SetUsed(true),
//        OnUse: Success.
#include "profile/stores/INonconsumable.h"
#include "profile/stores/StoreItem.h"

namespace Qv::Stores {

class NonconsumableItem : public StoreItem, public INonconsumable {
public:
    using StoreItem::Buy;
    using StoreItem::Use;
    BuyStatus Buy(StoreListener* listener, IStore& store) override;
    UseStatus Use(StoreListener* listener, IStore& store) override;

    bool CostEnough(IStore& store) override { return store.CostEnough(*this); }
    void CostDecrease(IStore& store) override { store.CostDecrease(*this); }
    // Gives the price back.
    virtual void CostIncrease(IStore& store) { store.CostIncrease(*this); }

    bool GetBought(IStore& store) override { return store.GetBought(*this); }
    void SetBought(bool bought, IStore& store) override { store.SetBought(*this, bought); }
    bool GetUsed(IStore& store) override { return store.GetUsed(*this); }
    void SetUsed(bool used, IStore& store) override { store.SetUsed(*this, used); }
};

}  // namespace Qv::Stores
