#pragma once
// Stand-ins for the framework core's scene-object helpers (find or make a named
// object, get or add a component) until they land; same behaviour, fewer forms.
#include <string>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace Qv::Interim {

class SceneHolder {
public:
    // The active scene object of that name (any loaded scene), else a new root object.
    static eng::GameObject* FindOrNew(const std::string& name);
    // The direct child of parent with exactly that name, else a new child of that name.
    static eng::GameObject* FindOrNewChild(eng::GameObject* parent, const std::string& name);

    template <typename T>
    static T* GetOrAdd(eng::GameObject* gameObject) {
        if (T* c = gameObject->GetComponent<T>()) return c;
        return gameObject->AddComponent<T>();
    }
    // By run-time type; null (logged by the engine) when the type cannot be made.
    static eng::Component* GetOrAdd(eng::GameObject* gameObject, const eng::TypeInfo& type);
};

}  // namespace Qv::Interim
