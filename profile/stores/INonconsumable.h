/*
 * Interface for an item's two flags, bought and used, which are read and written through the store
 * passed in.
 */
#pragma once
namespace Qv::Stores {

class IStore;

class INonconsumable {
public:
    virtual ~INonconsumable() = default;
    virtual bool GetBought(IStore& store) = 0;
    virtual void SetBought(bool bought, IStore& store) = 0;
    virtual bool GetUsed(IStore& store) = 0;
    virtual void SetUsed(bool used, IStore& store) = 0;
};

}  // namespace Qv::Stores
