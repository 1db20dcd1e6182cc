#pragma once
// The framework's scene parameter table (scene name to a SceneParam object) with
// asynchronous scene loading, optionally through an intermediate loading scene whose
// SceneLoading component then loads the target. The game's own table is
// Qv::Scenes::SceneManager. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "framework/scenes/ISceneListener.h"
#include "framework/scenes/SceneParam.h"

namespace Qv::Scenes::Fw {

class SceneManager {
public:
    // Made on first access, without a lock, and kept for the process.
    static SceneManager& Instance();

    // Replaces any earlier value. An empty name is no key: std::invalid_argument.
    void SetSceneParams(const std::string& sceneName, std::shared_ptr<SceneParam> sceneParam);
    // Null for a name without an entry.
    std::shared_ptr<SceneParam> GetSceneParams(const std::string& sceneName) const;
    // Null as well when the stored object is not a T.
    template <typename T>
    std::shared_ptr<T> GetSceneParams(const std::string& sceneName) const {
        return std::dynamic_pointer_cast<T>(GetSceneParams(sceneName));
    }

    static int CurrentScene();
    static std::string CurrentSceneName();

    // The load last started; null before the first.
    const std::shared_ptr<eng::AsyncOperation>& Async() const { return asyncOperation; }

    // Starts the loading routine on host and returns at once; the routine ends with
    // its host. The listener, when given, hears start, progress each frame and stop;
    // an error it throws is written with Dev::Log::E and the load goes on.
    void LoadLevelAsync(const std::string& levelName, eng::Component* host);
    void LoadLevelAsync(const std::string& levelName, eng::Component* host, ISceneListener* listener);
    // Two steps: remembers targetLevelName, then loads loadingLevelName, whose
    // SceneLoading loads the target.
    void LoadLevelAsync(const std::string& loadingLevelName, const std::string& targetLevelName, eng::Component* host);
    void LoadLevelAsync(const std::string& loadingLevelName, const std::string& targetLevelName, eng::Component* host,
                        ISceneListener* listener);
    // The loading routine itself, not started. (By value: a routine outlives the
    // caller's arguments.)
    eng::Routine LoadLevelAsync(std::string levelName, ISceneListener* listener);

    // The target of a two-step load. It keeps its value after the target has loaded,
    // so a later loading scene without a new target loads the same one again.
    std::string targetLevelName;

protected:
    SceneManager() = default;

    std::unordered_map<std::string, std::shared_ptr<SceneParam>> sceneParams;
    std::shared_ptr<eng::AsyncOperation> asyncOperation;

private:
    inline static SceneManager* sSceneManager = nullptr;
};

}  // namespace Qv::Scenes::Fw
