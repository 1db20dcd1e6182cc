#pragma once
// Get(self, gameObject): the object's T (added when missing), or self when the
// object is not alive. Written as a static helper, since C++ has no extension
// methods on a component type.
#include "engine/TypeRegistry.h"
#include "framework/Dev.h"
#include "framework/TypeNames.h"
#include "framework/components/ComponentHelper.h"

namespace Qv::Components {

class ComponentExtension {
public:
    template <typename T>
    static T* Get(T* self, eng::GameObject* gameObject) {
        if (!eng::IsAlive(gameObject)) return self;
        T* result = ComponentHelper::Get<T>(gameObject);
        if (!result) Dev::Log::D("ComponentExtension.Get : result null : " + Qv::SimpleTypeName<T>());
        return result;
    }
};

}  // namespace Qv::Components
