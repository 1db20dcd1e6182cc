#pragma once
namespace Qv::Stores {

class IStore;

// The kinds whose use registers them with the store and starts a lasting effect.
class IContinuous {
public:
    virtual ~IContinuous() = default;
    virtual void Register(IStore& store) = 0;
    virtual void Unregister(IStore& store) = 0;
    virtual void StartListening(IStore& store) = 0;
    virtual void StopListening(IStore& store) = 0;
    virtual void OnHappen(IStore& store) = 0;
};

}  // namespace Qv::Stores
