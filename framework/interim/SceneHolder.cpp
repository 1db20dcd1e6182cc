/*
 * Returns an existing object, child or component when there is one and creates it otherwise, so
 * repeated calls reuse the first result. Parent and gameObject must not be null.
 */
#include "framework/interim/SceneHolder.h"

namespace Qv::Interim {

eng::GameObject* SceneHolder::FindOrNew(const std::string& name) {
    if (eng::GameObject* g = eng::GameObject::Find(name)) return g;
    return new eng::GameObject(name);
}

eng::GameObject* SceneHolder::FindOrNewChild(eng::GameObject* parent, const std::string& name) {
    // Looks at direct children only and passes over those awaiting destruction, so a doomed child
    // is replaced by a new one.
    for (eng::Transform* child : parent->transform()->children())
        if (child->gameObject()->name() == name && !child->gameObject()->destroyPending()) return child->gameObject();
    auto* g = new eng::GameObject(name);
    g->transform()->SetParent(parent->transform(), false);
    return g;
}

eng::Component* SceneHolder::GetOrAdd(eng::GameObject* gameObject, const eng::TypeInfo& type) {
    if (eng::Component* c = gameObject->GetComponent(type)) return c;
    return gameObject->AddComponent(type.name);
}

}  // namespace Qv::Interim
