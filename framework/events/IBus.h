#pragma once
// Listeners by event type, and posting to them. The key is the type named at the
// call (the template argument), never the run-time type of the event object. The
// typed operations are thin wrappers over the virtual erased ones, which Bus and
// EventManager implement.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>

#include "engine/Component.h"
#include "framework/events/BoundCall.h"
#include "framework/events/ErasedCall.h"
#include "framework/events/IEvent.h"

namespace Qv::Events {

class IBus {
public:
    virtual ~IBus() = default;

    template <typename T>
    void Register(const Listener<T>& listener) {
        static_assert(std::is_base_of_v<IEvent, T>, "events implement Qv::Events::IEvent");
        RegisterErased(typeid(T), Erase(listener));
    }
    template <typename T>
    void Unregister(const Listener<T>& listener) {
        static_assert(std::is_base_of_v<IEvent, T>, "events implement Qv::Events::IEvent");
        UnregisterErased(typeid(T), listener.identity());
    }
    // Delivers now: veto handlers first, then the listeners, the last registered first.
    template <typename T>
    void Post(T& event) {
        static_assert(std::is_base_of_v<IEvent, T>, "events implement Qv::Events::IEvent");
        PostErased(typeid(T), &event);
    }
    template <typename T>
        requires(!std::is_lvalue_reference_v<T>)
    void Post(T&& event) {
        Post<T>(static_cast<T&>(event));
    }
    // Delivers after delaySec seconds of scaled game time, from a routine owned by
    // owner (which ends with it); returns at once. Throws std::invalid_argument
    // without a live owner or an event.
    template <typename T>
    void Post(std::shared_ptr<T> event, float delaySec, eng::Component* owner) {
        static_assert(std::is_base_of_v<IEvent, T>, "events implement Qv::Events::IEvent");
        if (!event) throw std::invalid_argument("delayed post without an event");
        PostDelayedErased(typeid(T), std::shared_ptr<void>(event, event.get()), delaySec, owner);
    }
    template <typename T>
    void Clear() {
        ClearErased(typeid(T));
    }
    virtual void ClearAll() = 0;

    virtual void RegisterErased(std::type_index type, ErasedListener listener) = 0;
    virtual void UnregisterErased(std::type_index type, const CallIdentity& id) = 0;
    virtual void PostErased(std::type_index type, void* event) = 0;
    virtual void PostDelayedErased(std::type_index type, std::shared_ptr<void> event, float delaySec,
                                   eng::Component* owner) = 0;
    virtual void ClearErased(std::type_index type) = 0;

    template <typename T>
    static ErasedListener Erase(const Listener<T>& l) {
        auto e = std::make_shared<ErasedCall<void>>();
        e->id = l.identity();
        e->call = [l](void* event) { l(*static_cast<T*>(event)); };
        return e;
    }
};

}  // namespace Qv::Events
