#pragma once
// The caller's receiver of the outcome of one purchase or use.
#include "profile/stores/BuyStatus.h"
#include "profile/stores/UseStatus.h"

namespace Qv::Stores {

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnBuy(BuyStatus buyStatus) = 0;
    virtual void OnUse(UseStatus useStatus) = 0;
};

}  // namespace Qv::Stores
