#pragma once
// The event bus: listeners and veto handlers per event type. Main thread only.
//
// Posting T: every veto handler of T is asked (first registered first, the list's
// length read afresh at each step, so a handler added meanwhile is asked too); an
// error from one leaves Post. If none consumed it, the listeners registered when
// the post began are called, the last registered first, each inside a guard that
// logs its error with Dev.Log.E and goes on. Listeners unregistered or cleared
// meanwhile are skipped; ones added meanwhile wait for the next post.
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/events/IBus.h"
#include "framework/events/IBusHandler.h"

namespace Qv::Events {

class Bus : public IBus, public IBusHandler {
public:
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

    // How many listeners / handlers T has; for tests and tools.
    size_t ListenerCount(std::type_index type) const;
    size_t HandlerCount(std::type_index type) const;

private:
    std::unordered_map<std::type_index, std::vector<ErasedListener>> eventsTable;
    std::unordered_map<std::type_index, std::vector<ErasedHandler>> handlersTable;
};

}  // namespace Qv::Events
