#pragma once
// Base of the store item kinds. An item is behaviour only: every piece of state lives
// in the IStore passed to each operation. Buying and using never raise an error:
// each outcome goes to the caller's listener (when there is one), is posted on the
// bus as a StoreOutcome, and is returned. An error part-way takes back the steps
// already taken on the store and is reported as Fail.
#include <functional>

#include "profile/stores/IBuy.h"
#include "profile/stores/IStore.h"
#include "profile/stores/IUse.h"
#include "profile/stores/StoreOutcome.h"
#include "profile/stores/StoreSteps.h"

namespace Qv::Stores {

class IContinuous;
class StoreListener;

class StoreItem : public IBuy, public IUse {
public:
    BuyStatus Buy(StoreListener* listener, IStore& store) override = 0;
    UseStatus Use(StoreListener* listener, IStore& store) override = 0;
    void OnBuy(IStore& store) override = 0;
    void OnUse(IStore& store) override = 0;
    bool CostEnough(IStore& store) override = 0;
    void CostDecrease(IStore& store) override = 0;

    int GetOneCostCount(IStore& store) override { return store.GetOneCostCount(*this); }
    int GetCostRemaining(IStore& store) override { return store.GetCostRemaining(*this); }
    BuyStatus Buy(IStore& store) override { return Buy(nullptr, store); }
    UseStatus Use(IStore& store) override { return Use(nullptr, store); }

protected:
    // Run body inside the error guard and report its outcome.
    BuyStatus RunBuy(StoreListener* listener, int count, const std::function<BuyStatus(StoreSteps&)>& body);
    UseStatus RunUse(StoreListener* listener, int count, const std::function<UseStatus(StoreSteps&)>& body);
    // Registers the item and starts its listening; unregisters it again when starting fails.
    static void RegisterAndListen(IContinuous& item, IStore& store);

private:
    void Failed(StoreOutcome& outcome, StoreSteps& steps, const std::string& error);
    static void Post(StoreOutcome& outcome);
};

}  // namespace Qv::Stores
