/*
 * Interface for using an item: Use checks and reports a status, while OnUse holds the effect
 * itself.
 */
#pragma once
#include "profile/stores/UseStatus.h"

namespace Qv::Stores {

class IStore;
class StoreListener;

class IUse {
public:
    virtual ~IUse() = default;
    virtual UseStatus Use(IStore& store) = 0;
    // listener may be null.
    virtual UseStatus Use(StoreListener* listener, IStore& store) = 0;
    virtual void OnUse(IStore& store) = 0;
};

}  // namespace Qv::Stores
