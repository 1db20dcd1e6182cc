/*
 * Resolves a scene object from the annotation's Type, then stores that object's component of the
 * field's class in the field. False means unclaimed, which lets a caller offer the field to
 * another initialiser. Exceptions are caught, logged and turned into false, so one bad field does
 * not stop the ones after it.
 */
#include "framework/initializers/ComponentInitializer.h"

#include <stdexcept>

#include "framework/Dev.h"

namespace Qv::Initializers {

using Attributes::ComponentType;

const Attributes::ComponentInitAttribute* ComponentInitializer::GetAttribute(const eng::FieldInfo& field) const {
    return Cs::ClassHelper::GetAttribute<Attributes::ComponentInitAttribute>(field);
}

bool ComponentInitializer::Init(const eng::ObjectView& t, eng::GameObject* gameObject, const eng::FieldInfo& field) {
    try {
        const auto* mark = GetAttribute(field);
        if (!mark) return false;
        eng::GameObject* chosen = nullptr;
        switch (mark->Type) {
        case ComponentType::Class: chosen = gameObject; break;
        case ComponentType::Field: {
            // Reads the other field's present value, so that field must be filled earlier: if it
            // is annotated too, it has to come before this one in listing order.
            eng::ObjectView held = eng::ObjectView::FromAny(Cs::ClassHelper::GetValue(t, mark->GameObjectName));
            chosen = static_cast<eng::GameObject*>(held.As(eng::GameObject::StaticType()));
            break;
        }
        case ComponentType::Find: chosen = eng::GameObject::Find(mark->GameObjectName); break;
        }
        Dev::Log::D("cp field:" + eng::ObjectText(chosen));
        if (!eng::IsAlive(chosen)) return false;
        // The field's own type selects the component; a field that is not an assignable reference
        // ends in the catch below.
        const eng::TypeInfo* wanted = field.referencedType ? field.referencedType() : nullptr;
        if (!wanted || !field.assignObject)
            throw std::invalid_argument("field " + field.name + " of " + t.type->name + " (" + field.typeName + ") cannot hold a component");
        eng::Component* c = chosen->GetComponent(*wanted);
        // Without such a component the field keeps its old value, yet true is still returned.
        if (eng::IsAlive(c)) {
            Dev::Log::D("cp set field");
            void* self = t.AddressFor(field.declaringType, field.isStatic, field.name);
            if (!field.assignObject(self, c))
                throw std::invalid_argument("field " + field.name + " of " + t.type->name + " cannot hold " + eng::ObjectText(c));
        }
        return true;
    } catch (const std::exception& e) {
        Dev::Log::E(std::string("ComponentInitializer: ") + e.what());
        return false;
    }
}

}  // namespace Qv::Initializers
