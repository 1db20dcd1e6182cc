#pragma once
// Finding, making and equipping named scene objects. "Alive" means set and not yet
// swept by the engine (eng::Ref's test): a handle whose object was destroyed counts
// as missing.
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace Qv::GameObjects {

class GameObjectHelper {
public:
    // FindOrNew(name, nullptr).
    static eng::GameObject* FindOrNew(const std::string& name);
    // The given object when alive; else the active scene object of that name (any
    // loaded scene, survivors of loads included); else a new empty root object.
    static eng::GameObject* FindOrNew(const std::string& name, eng::GameObject* gameObject);
    // The given object when alive, else the scene object found by name (may be null).
    static eng::GameObject* Find(const std::string& name, eng::GameObject* gameObject);
    // The object at the slash path below parent; else a new empty child of parent
    // named `name` (a root object when parent is null).
    static eng::GameObject* FindOrNew(const std::string& name, const std::string& path, eng::GameObject* parent);
    // The object and all its descendants, depth-first, parents before children.
    static void SetLayerRecursively(eng::GameObject* gameObject, int newLayer);
    // The list caches lookups by name: the first live entry with that exact, non-empty
    // name; else the scene object of that name, appended and returned. A name that no
    // scene object bears appends nothing and gives null.
    static eng::GameObject* GetGameObject(const std::string& name, std::vector<eng::Ref<eng::GameObject>>& list);
};

}  // namespace Qv::GameObjects
