#pragma once
// The process-wide event bus: one Bus, made with the manager on first use of
// Instance and never replaced; every operation is forwarded to it.
//
//   Qv::Events::EventManager::Instance().Register(Qv::Events::Listener<Toast>(this, &Toaster::OnToast));
//   Qv::Events::EventManager::Instance().Post(toast);
#include <memory>

#include "framework/events/Bus.h"

namespace Qv::Events {

class EventManager : public IBus, public IBusHandler {
public:
    EventManager();
    static EventManager& Instance();

    void RegisterErased(std::type_index type, ErasedListener listener) override;
    void UnregisterErased(std::type_index type, const CallIdentity& id) override;
    void PostErased(std::type_index type, void* event) override;
    void PostDelayedErased(std::type_index type, std::shared_ptr<void> event, float delaySec,
                           eng::Component* owner) override;
    void ClearErased(std::type_index type) override;
    void ClearAll() override;

    void RegisterHandlerErased(std::type_index type, ErasedHandler handler) override;
    void UnregisterHandlerErased(std::type_index type, const CallIdentity& id) override;
    bool OnHandleErased(std::type_index type, void* event) override;
    void ClearHandlerErased(std::type_index type) override;
    void ClearHandlerAll() override;

private:
    static EventManager* sEventManager;
    std::shared_ptr<Bus> owned_;
    IBus* bus;
    IBusHandler* busHandler;
};

}  // namespace Qv::Events
