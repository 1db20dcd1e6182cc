/*
 * Interface for items handled by count: the Buy and Use forms take a number of units, and the
 * other methods are the steps they are built from. A costCount is a whole price, already
 * multiplied by the units, while a count is units; both are plain ints, so swapping them still
 * compiles.
 */
#pragma once
#include "profile/stores/BuyStatus.h"
#include "profile/stores/UseStatus.h"

namespace Qv::Stores {

class IStore;
class StoreListener;

class IConsumable {
public:
    virtual ~IConsumable() = default;
    virtual bool CostEnough(int costCount, IStore& store) = 0;
    virtual void CostDecrease(int costCount, IStore& store) = 0;
    virtual int GetCurrentCount(IStore& store) = 0;
    virtual void Increase(int count, IStore& store) = 0;
    virtual void Decrease(int count, IStore& store) = 0;
    virtual BuyStatus Buy(int count, IStore& store) = 0;
    virtual BuyStatus Buy(int count, StoreListener* listener, IStore& store) = 0;
    virtual void OnBuy(int count, IStore& store) = 0;
    virtual UseStatus Use(int count, IStore& store) = 0;
    virtual UseStatus Use(int count, StoreListener* listener, IStore& store) = 0;
    virtual void OnUse(int count, IStore& store) = 0;
};

}  // namespace Qv::Stores
