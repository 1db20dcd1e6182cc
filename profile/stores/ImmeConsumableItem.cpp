/*
 * Spends the units inside the purchase that added them: with 2 held, buying 3 makes 5, and the
 * nested Use brings the count back to 2.
 */
#include "profile/stores/ImmeConsumableItem.h"

#include <stdexcept>
#include <string>

#include "framework/Dev.h"

namespace Qv::Stores {

void ImmeConsumableItem::OnBuy(int count, IStore& store) {
    Dev::Log::D("OnBuy");
    const UseStatus used = Use(count, nullptr, store);
    if (used != UseStatus::Success)
        throw std::runtime_error("the units bought could not be used (status " +
                                 std::to_string(static_cast<int>(used)) + ")");
}

}  // namespace Qv::Stores
