#pragma once
// A loaded scene: it owns its objects. The engine keeps the active scene and one
// hidden scene of objects that survive loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace eng {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    // Root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);

    void Adopt(std::unique_ptr<GameObject> g);
    std::unique_ptr<GameObject> Release(GameObject* g);

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Transform*> roots_;                     // sibling order of root objects
};

}  // namespace eng
