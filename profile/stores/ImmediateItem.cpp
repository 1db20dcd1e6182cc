/*
 * Runs the use from within the purchase; the nested Use undoes any steps of its own before its
 * failed status is thrown to Buy.
 */
#include "profile/stores/ImmediateItem.h"

#include <stdexcept>
#include <string>

namespace Qv::Stores {

void ImmediateItem::OnBuy(IStore& store) {
    const UseStatus used = Use(store);
    if (used != UseStatus::Success)
        throw std::runtime_error("the item bought could not be used (status " + std::to_string(static_cast<int>(used)) +
                                 ")");
}

}  // namespace Qv::Stores
