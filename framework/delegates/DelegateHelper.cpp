/*
 * Finds an event's handlers through the registry in three steps: the view's "Events" property
 * gives the handler table, the event's static field gives the key, and the key selects the chain.
 * A step that finds nothing ends the search with nullopt.
 */
#include "framework/delegates/DelegateHelper.h"

namespace Qv::Cs::Delegates {

std::optional<std::vector<Delegate>> DelegateHelper::EventList(const eng::ObjectView& view, const eng::TypeInfo& declaring,
                                                               const std::string& eventName) {
    if (!view) return std::nullopt;
    const eng::FieldInfo* events = nullptr;
    for (const eng::TypeInfo* t = view.type; t && !events; t = t->base)
        for (const auto& f : t->fields)
            if (f.isProperty && !f.isStatic && !f.isPublic() && (t == view.type || f.access != eng::Access::Private) &&
                f.name == "Events" && f.get) {
                events = &f;
                break;
            }
    if (!events) return std::nullopt;
    std::any list = view.Get(*events);
    auto* table = std::any_cast<EventHandlerList*>(&list);
    if (!table || !*table) return std::nullopt;

    const eng::FieldInfo* keyField = nullptr;
    // Only the declaring type's own fields are searched, not its bases', unlike the walk for
    // "Events" above.
    for (const auto& f : declaring.fields)
        if (!f.isProperty && f.isStatic && !f.isPublic() && f.name == eventName && f.get) keyField = &f;
    if (!keyField) return std::nullopt;
    std::any key = keyField->get(nullptr);
    auto* k = std::any_cast<EventKey>(&key);
    if (!k) return std::nullopt;

    const std::vector<Delegate>* chain = (*table)->Find(*k);
    if (!chain) return std::nullopt;
    // Returned as a copy, so RemoveEvent can loop over it while its removals change the stored
    // chain.
    return *chain;
}

}  // namespace Qv::Cs::Delegates
