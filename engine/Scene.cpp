/*
 * Passes ownership of game objects in and out: Adopt stores an object and points it at this scene,
 * Release gives it up with no scene set. Both advance the change clock and leave roots_ alone, so
 * the caller updates that list.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/ChangeClock.h"

namespace eng {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_)
        if (!t->gameObject()->destroyPending()) out.push_back(t->gameObject());
    return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> g) {
    g->scene_ = this;
    ChangeClock::Advance();
    objects_.push_back(std::move(g));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* g) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [g](auto& p) { return p.get() == g; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(it);
    out->scene_ = nullptr;
    ChangeClock::Advance();
    return out;
}

}  // namespace eng
