/*
 * Buys and uses an item through two flags kept by the store, setting each flag before the matching
 * hook runs. Refusals return before the first step, so they leave nothing to undo.
 */
#include "profile/stores/NonconsumableItem.h"

#include "framework/Dev.h"

namespace Qv::Stores {

BuyStatus NonconsumableItem::Buy(StoreListener* listener, IStore& store) {
    Dev::Log::D("Buy");
    return RunBuy(listener, 1, [&](StoreSteps& steps) {
        if (GetBought(store)) {
            Dev::Log::D("Bought");
            return BuyStatus::Fail_Bought;
        }
        Dev::Log::D("NotBought");
        if (!CostEnough(store)) return BuyStatus::Fail_NotEnough;
        // Set before OnBuy, because an OnBuy that uses the item at once goes through Use, which
        // refuses an item not marked as bought.
        steps.Do(
            "SetBought", [&] { SetBought(true, store); }, [&] { SetBought(false, store); });
        steps.Do(
            "CostDecrease", [&] { CostDecrease(store); }, [&] { CostIncrease(store); });
        steps.Do("OnBuy", [&] { OnBuy(store); });
        return BuyStatus::Success;
    });
}

UseStatus NonconsumableItem::Use(StoreListener* listener, IStore& store) {
    return RunUse(listener, 1, [&](StoreSteps& steps) {
        // Nothing is used that was not bought.
        if (!GetBought(store)) return UseStatus::Fail_NotEnough;
        if (GetUsed(store)) return UseStatus::Fail_Used;
        // Has an undo because OnUse may throw; the flag is then cleared, so the item can be used
        // later.
        steps.Do(
            "SetUsed", [&] { SetUsed(true, store); }, [&] { SetUsed(false, store); });
        steps.Do("OnUse", [&] { OnUse(store); });
        return UseStatus::Success;
    });
}

}  // namespace Qv::Stores
