/*
 * Keeps one pool reachable through a static reference, which Awake sets and Instance fills on
 * demand when it is empty.
 */
#include "framework/gameobjects/GameObjectPool.h"

#include <algorithm>

#include "framework/components/ComponentHelper.h"

ENG_REGISTER(GameObjectPool) { ENG_FIELD(gameObjects); }

GameObjectPool* GameObjectPool::Instance() {
    if (GameObjectPool* cached = sGameObjectPool.get()) return cached;
    GameObjectPool* pool =
        Qv::Components::ComponentHelper::Get<GameObjectPool>(Qv::GameObjects::GameObjectHelper::FindOrNew("_GameObjectPool"));
    sGameObjectPool = pool;
    return pool;
}

void GameObjectPool::Awake() { sGameObjectPool = this; }

void GameObjectPool::OnDestroy() {
    // A newer pool may have replaced this one as the instance, so only the current one clears the
    // reference.
    if (sGameObjectPool.get() == this) sGameObjectPool = nullptr;
}

void GameObjectPool::Remove(eng::GameObject* gameObject) {
    // A null argument matches the first entry whose reference yields null.
    auto it = std::find_if(gameObjects.begin(), gameObjects.end(),
                           [gameObject](const eng::Ref<eng::GameObject>& r) { return r.get() == gameObject; });
    if (it != gameObjects.end()) gameObjects.erase(it);
}
