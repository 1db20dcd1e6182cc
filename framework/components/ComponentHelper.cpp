/*
 * Handles the component work that relies on run-time type information. Get looks for an existing
 * component before making one. SetMember finds a name along the chain of base types, converts the
 * target to the declaring type and calls the registered setter; it reports failure by throwing,
 * and the header's templates catch and log that.
 */
#include "framework/components/ComponentHelper.h"

#include <stdexcept>

namespace Qv::Components {

eng::Component* ComponentHelper::Get(eng::GameObject* gameObject, const eng::TypeInfo& type) {
    if (!eng::IsAlive(gameObject)) return nullptr;
    if (eng::Component* c = gameObject->GetComponent(type)) return c;
    // A type without a factory or not derived from Component stops here, which also makes the
    // static_cast below valid.
    if (!type.create || !type.IsA(eng::Component::StaticType())) {
        Dev::Log::E("ComponentHelper.Get: " + type.name + " is not a component that can be added");
        return nullptr;
    }
    auto made = type.create();
    // Ownership is released only for the cast; the new unique_ptr takes it back at once.
    auto* c = static_cast<eng::Component*>(made.release());
    return gameObject->AddComponent(std::unique_ptr<eng::Component>(c));
}

eng::GameObject* ComponentHelper::GetChild(eng::GameObject* go, const std::string& path) {
    if (!eng::IsAlive(go)) return nullptr;
    eng::Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void ComponentHelper::SetMember(const eng::TypeInfo& type, eng::Object* target, const std::string& member, bool property,
                                const std::any& value) {
    // The member's own type casts the target, so a member of a base lands at the base's address.
    const eng::TypeInfo* owner = nullptr;
    const eng::FieldInfo* f = nullptr;
    // The search goes from the type itself towards its bases, so a member registered on a derived
    // type hides a base member of the same name.
    for (const eng::TypeInfo* t = &type; t && !f; t = t->base)
        for (const auto& candidate : t->fields)
            if (candidate.name == member) {
                f = &candidate;
                owner = t;
                break;
            }
    // A name of the wrong kind, or one without a setter, counts as missing.
    if (!f || f->isProperty != property || !f->set)
        throw std::invalid_argument(std::string(property ? "no property \"" : "no field \"") + member + "\" on " + type.name);
    void* self = owner->downcast ? owner->downcast(target) : nullptr;
    if (!self) throw std::invalid_argument(type.name + "." + member + ": the target is not a " + owner->name);
    try {
        f->set(self, value);
    } catch (const std::bad_any_cast&) {
        throw std::invalid_argument(type.name + "." + member + ": the value is not a " + f->typeName);
    }
}

std::string ComponentHelper::NameOf(const eng::GameObject* g) { return g ? g->name() : std::string("null"); }

std::string ComponentHelper::Describe(const std::exception& e) { return eng::CppTypeName(typeid(e)) + ": " + e.what(); }

}  // namespace Qv::Components
