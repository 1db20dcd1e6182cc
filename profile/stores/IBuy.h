/*
 * Interface for buying without naming a count: price queries, the payment, and the OnBuy hook for
 * what follows a paid purchase, with the state reached through the store passed in.
 */
#pragma once
#include "profile/stores/BuyStatus.h"

namespace Qv::Stores {

class IStore;
class StoreListener;

class IBuy {
public:
    virtual ~IBuy() = default;
    virtual int GetOneCostCount(IStore& store) = 0;
    virtual int GetCostRemaining(IStore& store) = 0;
    virtual bool CostEnough(IStore& store) = 0;
    virtual void CostDecrease(IStore& store) = 0;
    virtual BuyStatus Buy(IStore& store) = 0;
    // listener may be null.
    virtual BuyStatus Buy(StoreListener* listener, IStore& store) = 0;
    virtual void OnBuy(IStore& store) = 0;
};

}  // namespace Qv::Stores
