#pragma once
// A registry of named scene objects, filled in the scene file or through Add, and
// searched through the name cache of GameObjectHelper::GetGameObject. The most
// recently created pool is the instance; there is no duplicate check.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "framework/gameobjects/GameObjectHelper.h"

class GameObjectPool : public eng::Component {
    ENG_OBJECT(GameObjectPool, eng::Component)

    std::vector<eng::Ref<eng::GameObject>> gameObjects;

    // The cached pool, or the one found or made on "_GameObjectPool".
    static GameObjectPool* Instance();

    void Awake() override;
    void OnDestroy() override;

    eng::GameObject* Find(const std::string& name) { return Qv::GameObjects::GameObjectHelper::GetGameObject(name, gameObjects); }
    template <typename T>
    T* FindComponent(const std::string& name) {
        eng::GameObject* g = Find(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Duplicates are kept.
    void Add(eng::GameObject* gameObject) { gameObjects.emplace_back(gameObject); }
    // The first occurrence only.
    void Remove(eng::GameObject* gameObject);

private:
    inline static eng::Ref<GameObjectPool> sGameObjectPool;
};
