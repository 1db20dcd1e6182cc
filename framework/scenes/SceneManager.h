#pragma once
// The game's scene parameter table: scene name to any value, kept for the process.
// Before most scene changes the game stores {"Scene": target, "Data": value} under
// "Loading" and loads the scene "Loading", which hands "Data" on to the target.
// Changing scenes goes through the engine's loader (eng::SceneManager); the framework's
// table with asynchronous loading is Qv::Scenes::Fw::SceneManager.
//
// A stored null and an absent entry differ: GetSceneParams gives nullopt for a name
// that was never set and a JSON null for a stored null. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Routine.h"
#include "engine/TypeRegistry.h"

namespace Qv::Scenes {

class SceneManager {
public:
    // Made on the first call, without a lock, and kept for the process.
    static SceneManager* GetInstance();

    // Replaces any earlier value of that scene. An empty name is no key:
    // std::invalid_argument.
    void SetSceneParams(const std::string& sceneName, eng::Json value);
    // Reading leaves the entry in place. An empty name: std::invalid_argument.
    std::optional<eng::Json> GetSceneParams(const std::string& sceneName) const;

    // The build index and name of the loaded scene.
    static int CurrentScene();
    static std::string CurrentSceneName();

    // Kept for the framework's two-step loads; this table never reads or writes them.
    std::string targetLevelName;

protected:
    SceneManager() = default;

    std::unordered_map<std::string, eng::Json> sceneParams;
    std::shared_ptr<eng::AsyncOperation> asyncOperation;

private:
    inline static SceneManager* sSceneManager = nullptr;
};

}  // namespace Qv::Scenes
