/*
 * Stores a scene object found by name in an annotated reference field, but only if the field holds
 * none yet. A reference set beforehand therefore wins over the annotation, and the field is
 * claimed in both cases. Errors are logged and reported as unclaimed.
 */
#include "framework/initializers/GameObjectInitializer.h"

#include <stdexcept>

#include "framework/Dev.h"

namespace Qv::Initializers {

const Attributes::GameObjectInitAttribute* GameObjectInitializer::GetAttribute(const eng::FieldInfo& field) const {
    return Cs::ClassHelper::GetAttribute<Attributes::GameObjectInitAttribute>(field);
}

bool GameObjectInitializer::Init(const eng::ObjectView& t, eng::GameObject*, const eng::FieldInfo& field) {
    try {
        const auto* mark = GetAttribute(field);
        // An empty Name leaves the field unclaimed, before its type is checked.
        if (!mark || mark->Name.empty()) return false;
        Dev::Log::D("go init set field:" + field.name);
        void* self = t.AddressFor(field.declaringType, field.isStatic, field.name);
        if (!field.holdsReference || !field.assignObject)
            throw std::invalid_argument("field " + field.name + " of " + t.type->name + " (" + field.typeName + ") cannot hold a scene object");
        bool set = field.holdsReference(self);
        Dev::Log::D("1");
        if (!set) {
            eng::GameObject* found = eng::GameObject::Find(mark->Name);
            Dev::Log::D("2");
            // A failed search passes null here; the call must still succeed, or the field counts
            // as unable to hold the result.
            if (!field.assignObject(self, found))
                throw std::invalid_argument("field " + field.name + " of " + t.type->name + " (" + field.typeName + ") cannot hold " +
                                            eng::ObjectText(found));
        }
        Dev::Log::D("go:" + t.Text(field));
        return true;
    } catch (const std::exception& e) {
        Dev::Log::E(std::string("GameObjectInitializer: ") + e.what());
        return false;
    }
}

}  // namespace Qv::Initializers
