/*
 * Runs counted purchases and uses as reversible steps on the store. Each body is handed to RunBuy
 * or RunUse, which turns a thrown error into Fail and takes back the steps kept so far. The checks
 * come before the first step, so a refused call has nothing to undo.
 */
#include "profile/stores/ConsumableItem.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Qv::Stores {

namespace {

void CheckCount(const char* operation, int count) {
    if (count < 1)
        throw std::invalid_argument(std::string(operation) + ": " + std::to_string(count) +
                                    " units; at least 1 is needed");
}

}  // namespace

BuyStatus ConsumableItem::Buy(int count, StoreListener* listener, IStore& store) {
    return RunBuy(listener, count, [&](StoreSteps& steps) {
        // Thrown inside the body, so a bad count ends as Fail instead of reaching the caller as an
        // exception.
        CheckCount("Buy", count);
        const int price = GetOneCostCount(store);
        if (price < 0) throw std::invalid_argument("Buy: the unit price " + std::to_string(price) + " is below 0");
        // Widened before multiplying, so the product of two ints cannot overflow: 100000 units at
        // 30000 give 3000000000, above the int limit of 2147483647, and end as an error.
        const int64_t cost = static_cast<int64_t>(count) * price;
        if (cost > std::numeric_limits<int>::max())
            throw std::overflow_error("Buy: " + std::to_string(count) + " units at " + std::to_string(price) +
                                      " cost more than can be counted");
        const int costCount = static_cast<int>(cost);
        if (!CostEnough(costCount, store)) return BuyStatus::Fail_NotEnough;
        // An undo runs after this body has returned (on a later step's failure), so it
        // holds copies of the counts; only the item and the store outlive the body.
        steps.Do(
            "Increase", [&] { Increase(count, store); }, [this, count, &store] { Decrease(count, store); });
        // If this throws, just the Increase is taken back; if OnBuy throws, the payment is
        // returned first and then the units are removed.
        steps.Do(
            "CostDecrease", [&] { CostDecrease(costCount, store); },
            [this, costCount, &store] { CostIncrease(costCount, store); });
        steps.Do("OnBuy", [&] { OnBuy(count, store); });
        return BuyStatus::Success;
    });
}

UseStatus ConsumableItem::Use(int count, StoreListener* listener, IStore& store) {
    return RunUse(listener, count, [&](StoreSteps& steps) {
        CheckCount("Use", count);
        if (GetCurrentCount(store) < count) return UseStatus::Fail_NotEnough;
        steps.Do(
            "Decrease", [&] { Decrease(count, store); }, [this, count, &store] { Increase(count, store); });
        steps.Do("OnUse", [&] { OnUse(count, store); });
        return UseStatus::Success;
    });
}

}  // namespace Qv::Stores
