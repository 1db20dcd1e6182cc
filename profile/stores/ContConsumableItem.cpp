/*
 * Lets a failed registration or start throw, so that Use gives the units back.
 */
#include "profile/stores/ContConsumableItem.h"

namespace Qv::Stores {

void ContConsumableItem::OnUse(int, IStore& store) {
    RegisterAndListen(*this, store);
}

}  // namespace Qv::Stores
