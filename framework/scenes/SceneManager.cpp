/*
 * Holds one process-wide table of JSON values by scene name, refusing empty names before any
 * access, and reads the engine's active scene for the two static queries, which use no table
 * state.
 */
#include "framework/scenes/SceneManager.h"

#include <stdexcept>

#include "engine/Engine.h"

namespace Qv::Scenes {
namespace {

void requireName(const std::string& sceneName, const char* operation) {
    if (sceneName.empty()) throw std::invalid_argument(std::string("SceneManager.") + operation + ": the scene name is empty");
}

}  // namespace

SceneManager* SceneManager::GetInstance() {
    if (!sSceneManager) sSceneManager = new SceneManager();  // lives for the process
    return sSceneManager;
}

void SceneManager::SetSceneParams(const std::string& sceneName, eng::Json value) {
    requireName(sceneName, "SetSceneParams");
    // emplace leaves an existing key alone, so without this erase a second call would keep the
    // first value.
    sceneParams.erase(sceneName);
    sceneParams.emplace(sceneName, std::move(value));
}

std::optional<eng::Json> SceneManager::GetSceneParams(const std::string& sceneName) const {
    requireName(sceneName, "GetSceneParams");
    auto it = sceneParams.find(sceneName);
    if (it == sceneParams.end()) return std::nullopt;
    return it->second;
}

int SceneManager::CurrentScene() {
    eng::Scene* s = eng::Engine::Current().activeScene();
    // -1 means that no scene is active; CurrentSceneName gives an empty string then.
    return s ? s->buildIndex() : -1;
}

std::string SceneManager::CurrentSceneName() {
    eng::Scene* s = eng::Engine::Current().activeScene();
    return s ? s->name() : std::string();
}

}  // namespace Qv::Scenes
