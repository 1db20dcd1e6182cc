/*
 * Chains purchase, use and registration: Buy sets the bought flag before it calls OnBuy, so the
 * nested Use passes its bought check.
 */
#include "profile/stores/ContinuousItem.h"

#include <stdexcept>
#include <string>

#include "framework/Dev.h"

namespace Qv::Stores {

void ContinuousItem::OnBuy(IStore& store) {
    Dev::Log::D("OnBuy");
    const UseStatus used = Use(store);
    if (used != UseStatus::Success)
        throw std::runtime_error("the item bought could not be used (status " + std::to_string(static_cast<int>(used)) +
                                 ")");
}

void ContinuousItem::OnUse(IStore& store) {
    // An error here leaves through Use, which clears the used flag again.
    RegisterAndListen(*this, store);
}

}  // namespace Qv::Stores
