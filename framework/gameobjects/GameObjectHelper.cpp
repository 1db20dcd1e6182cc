/*
 * Looks up scene objects by name or path, and the FindOrNew forms create what is missing. A handle
 * passed in by the caller is tested first, so a live one costs no scene search. GetGameObject
 * works on a list owned by its caller, which it reads as a cache and extends on a miss.
 */
#include "framework/gameobjects/GameObjectHelper.h"

#include <exception>

#include "framework/Dev.h"

namespace Qv::GameObjects {

eng::GameObject* GameObjectHelper::FindOrNew(const std::string& name) { return FindOrNew(name, nullptr); }

eng::GameObject* GameObjectHelper::FindOrNew(const std::string& name, eng::GameObject* gameObject) {
    if (eng::IsAlive(gameObject)) return gameObject;
    if (eng::GameObject* found = eng::GameObject::Find(name)) return found;
    return new eng::GameObject(name);
}

eng::GameObject* GameObjectHelper::Find(const std::string& name, eng::GameObject* gameObject) {
    if (eng::IsAlive(gameObject)) return gameObject;
    return eng::GameObject::Find(name);
}

eng::GameObject* GameObjectHelper::FindOrNew(const std::string& name, const std::string& path, eng::GameObject* parent) {
    if (eng::IsAlive(parent)) {
        // With a live parent the search stays below it; a miss does not fall back to the whole
        // scene.
        if (eng::Transform* t = parent->transform()->Find(path)) return t->gameObject();
    } else if (eng::GameObject* found = eng::GameObject::Find(path)) {
        return found;
    }
    // Steps of the path are not created: name "B" with path "A/B" makes B directly under parent.
    auto* made = new eng::GameObject(name);
    if (eng::IsAlive(parent)) made->transform()->SetParent(parent->transform());
    return made;
}

void GameObjectHelper::SetLayerRecursively(eng::GameObject* gameObject, int newLayer) {
    if (!gameObject) return;
    gameObject->VisitHierarchy(true, [newLayer](eng::GameObject& g) {
        g.setLayer(newLayer);
        return true;
    });
}

eng::GameObject* GameObjectHelper::GetGameObject(const std::string& name, std::vector<eng::Ref<eng::GameObject>>& list) {
    for (const auto& entry : list) {
        // The try sits inside the loop, so an entry that throws is logged and the search moves on
        // to the next.
        try {
            eng::GameObject* g = entry.get();
            if (!g || g->name().empty()) continue;
            if (g->name() == name) return g;
        } catch (const std::exception& e) {
            Dev::Log::E(e);
        }
    }
    eng::GameObject* found = eng::GameObject::Find(name);
    if (found) list.emplace_back(found);
    return found;
}

}  // namespace Qv::GameObjects
