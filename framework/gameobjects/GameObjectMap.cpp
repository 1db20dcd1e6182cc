/*
 * Fills the name table one name at a time; a name that finds nothing keeps an empty entry, and
 * adding it again repeats the search.
 */
#include "framework/gameobjects/GameObjectMap.h"

namespace Qv::GameObjects {

void GameObjectMap::SetGameObjectNames(const std::vector<std::string>& names) {
    for (const auto& n : names) AddGameObjectName(n);
}

void GameObjectMap::AddGameObjectName(const std::string& name) {
    if (name.empty()) return;
    if (auto it = goMap.find(name); it != goMap.end() && it->second) return;
    goMap[name] = eng::GameObject::Find(name);
}

}  // namespace Qv::GameObjects
