#pragma once
// A table from object name to the scene object found by that name, for a deriving
// class to read. A name is looked up again once its stored object has died.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"

namespace Qv::GameObjects {

class GameObjectMap {
public:
    GameObjectMap() = default;
    explicit GameObjectMap(const std::vector<std::string>& names) { SetGameObjectNames(names); }
    virtual ~GameObjectMap() = default;

    void SetGameObjectNames(const std::vector<std::string>& names);
    // An empty name is ignored; a live entry stays; otherwise the object found now
    // (possibly none) replaces the entry.
    void AddGameObjectName(const std::string& name);

protected:
    std::unordered_map<std::string, eng::Ref<eng::GameObject>> goMap;
};

}  // namespace Qv::GameObjects
