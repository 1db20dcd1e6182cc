#pragma once
// A store: every piece of state of the items (counts, bought and used flags, unit
// prices) and the currencies, keyed by the item object. Items only decide the order
// of the steps and report the outcome. What the prices mean in currencies, and what
// registering a continuous item does, is the store's.
//
// CostIncrease gives back what CostDecrease took, for a purchase that fails after
// it paid.
namespace Qv::Stores {

class StoreItem;
class IContinuous;

class IStore {
public:
    virtual ~IStore() = default;

    virtual int GetCurrentCount(StoreItem& item) = 0;
    virtual void Increase(StoreItem& item, int count) = 0;
    virtual void Decrease(StoreItem& item, int count) = 0;
    // The price of one unit.
    virtual int GetOneCostCount(StoreItem& item) = 0;
    virtual int GetCostRemaining(StoreItem& item) = 0;
    virtual bool GetBought(StoreItem& item) = 0;
    virtual void SetBought(StoreItem& item, bool bought) = 0;
    virtual bool GetUsed(StoreItem& item) = 0;
    virtual void SetUsed(StoreItem& item, bool used) = 0;
    virtual bool CostEnough(StoreItem& item) = 0;
    virtual void CostDecrease(StoreItem& item) = 0;
    virtual void CostIncrease(StoreItem& item) = 0;
    virtual bool CostEnough(StoreItem& item, int costCount) = 0;
    virtual void CostDecrease(StoreItem& item, int costCount) = 0;
    virtual void CostIncrease(StoreItem& item, int costCount) = 0;
    virtual void Register(IContinuous& item) = 0;
    virtual void Unregister(IContinuous& item) = 0;
    virtual int GetCurrency(int index) = 0;
    virtual void SetCurrency(int index, int count) = 0;
    virtual void IncreaseCurrency(int index, int increaseCount) = 0;
    virtual void DecreaseCurrency(int index, int decreaseCount) = 0;
};

}  // namespace Qv::Stores
