#pragma once
// The handlers of a named event of an object that keeps them in an EventHandlerList:
// the object's run-time type has a non-public instance property "Events" holding an
// EventHandlerList* and, for each event, a static non-public field named as the event
// whose value (an EventKey) is the event's key in that list.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "framework/delegates/EventHandlerList.h"

namespace Qv::Cs::Delegates {

class DelegateHelper {
public:
    DelegateHelper() = delete;

    // The event's handlers in invocation order; nullopt when the property, the key
    // field, the list or the chain is missing.
    template <typename T>
    static std::optional<std::vector<Delegate>> GetObjectEventList(const T* t, const std::string& eventName) {
        if (!t) return std::nullopt;
        const eng::TypeInfo* declaring = eng::detail::TypeOf<std::remove_cv_t<T>>();
        if (!declaring) return std::nullopt;
        return EventList(eng::ObjectView::Of(t), *declaring, eventName);
    }

    // Removes each handler through the public event eventName of T.
    // std::runtime_error when handlers were found but T has no such public event.
    template <typename T>
    static void RemoveEvent(T* t, const std::string& eventName) {
        auto handlers = GetObjectEventList(t, eventName);
        if (!t || !handlers) return;
        const eng::TypeInfo& declaring = *eng::detail::TypeOf<std::remove_cv_t<T>>();
        const eng::EventInfo* e = declaring.FindEvent(eventName);
        if (!e || e->access != eng::Access::Public) throw std::runtime_error(declaring.name + " has no public event " + eventName);
        eng::ObjectView view = eng::ObjectView::Of(t);
        void* self = view.AddressFor(e->declaringType, false, e->name);
        for (const Delegate& d : *handlers) e->remove(self, std::any(d));
    }

private:
    static std::optional<std::vector<Delegate>> EventList(const eng::ObjectView& view, const eng::TypeInfo& declaring,
                                                          const std::string& eventName);
};

}  // namespace Qv::Cs::Delegates
