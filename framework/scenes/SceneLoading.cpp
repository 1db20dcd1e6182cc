#include "framework/scenes/SceneLoading.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "framework/Dev.h"
#include "framework/scenes/fw/SceneManager.h"

ENG_REGISTER(SceneLoading) { ENG_FIELD(defaultLoading); }

void SceneLoading::Awake() {
    eng::Resources::UnloadUnusedAssets();
    if (LoadingHandled()) return;
    auto& manager = Qv::Scenes::Fw::SceneManager::Instance();
    const std::string scene = manager.targetLevelName.empty() ? defaultLoading : manager.targetLevelName;
    // Nothing to load would leave the player on the loading screen for good: say so.
    if (scene.empty()) {
        Dev::Log::E("SceneLoading on " + gameObject()->name() + ": no target scene and no defaultLoading; nothing is loaded");
        return;
    }
    manager.LoadLevelAsync(scene, this, this);
}
