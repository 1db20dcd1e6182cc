#pragma once
// A non-consumable used at once when bought: the purchase runs the use (which reports
// to no listener), and a use that does not succeed fails the purchase, which then
// takes back the bought flag and the payment. OnUse is the concrete item's.
#include "profile/stores/IImmediate.h"
#include "profile/stores/NonconsumableItem.h"

namespace Qv::Stores {

class ImmediateItem : public NonconsumableItem, public IImmediate {
public:
    void OnBuy(IStore& store) override;
};

}  // namespace Qv::Stores
