/*
 * Wraps typed veto handlers into erased entries and passes them, keyed by the type named at the
 * call, to virtual operations that an implementation stores and runs. Registering and asking must
 * name the same type, since the key alone guarantees that the cast back from void* is right.
 */
#pragma once
// Veto handlers by event type: asked before the listeners, any one answering true
// consumes the event.
#include <type_traits>
#include <typeindex>

#include "framework/events/BoundCall.h"
#include "framework/events/ErasedCall.h"
#include "framework/events/IEvent.h"

namespace Qv::Events {

class IBusHandler {
public:
    virtual ~IBusHandler() = default;

    template <typename T>
    void RegisterHandler(const VetoHandler<T>& handler) {
        static_assert(std::is_base_of_v<IEvent, T>, "events implement Qv::Events::IEvent");
        auto e = std::make_shared<ErasedCall<bool>>();
        e->id = handler.identity();
        // The handler is captured by copy, so the caller's may go away. An empty one is accepted
        // here and throws std::logic_error when asked.
        e->call = [handler](void* event) { return handler(*static_cast<T*>(event)); };
        RegisterHandlerErased(typeid(T), std::move(e));
    }
    template <typename T>
    void UnregisterHandler(const VetoHandler<T>& handler) {
        // Matches by identity, so a handler rebuilt from the same object and method works; a plain
        // callable needs a copy of the registered handler.
        UnregisterHandlerErased(typeid(T), handler.identity());
    }
    // Asks every handler of T, also after one has answered true.
    template <typename T>
    bool OnHandle(T& event) {
        static_assert(std::is_base_of_v<IEvent, T>, "events implement Qv::Events::IEvent");
        return OnHandleErased(typeid(T), &event);
    }
    template <typename T>
    void ClearHandler() {
        ClearHandlerErased(typeid(T));
    }
    virtual void ClearHandlerAll() = 0;

    virtual void RegisterHandlerErased(std::type_index type, ErasedHandler handler) = 0;
    virtual void UnregisterHandlerErased(std::type_index type, const CallIdentity& id) = 0;
    virtual bool OnHandleErased(std::type_index type, void* event) = 0;
    virtual void ClearHandlerErased(std::type_index type) = 0;
};

}  // namespace Qv::Events
