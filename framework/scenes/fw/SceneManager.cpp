/*
 * Runs scene loads as engine routines and keeps parameter objects by scene name. The
 * LoadLevelAsync overloads funnel down: the two-step form records the target and then takes the
 * one-scene path, which starts the routine on the host component. That routine tells the listener
 * of start, progress and stop through guarded, and publishes its operation in asyncOperation. The
 * target of a two-step load is only recorded here, for the loading scene to pick up.
 */
#include "framework/scenes/fw/SceneManager.h"

#include <exception>
#include <functional>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "framework/Dev.h"

namespace Qv::Scenes::Fw {
namespace {

void requireName(const std::string& sceneName, const char* operation) {
    if (sceneName.empty()) throw std::invalid_argument(std::string("SceneManager.") + operation + ": the scene name is empty");
}

// A listener that is itself an engine object may die while the load runs; it is
// then skipped rather than called through a dangling pointer.
struct ListenerRef {
    ISceneListener* listener = nullptr;
    eng::Ref<eng::Object> object;

    // A listener that is no engine object leaves the reference empty; its raw pointer is then used
    // as it is, so it must outlive the load.
    explicit ListenerRef(ISceneListener* l) : listener(l), object(dynamic_cast<eng::Object*>(l)) {}
    ISceneListener* get() const {
        if (!listener) return nullptr;
        // An id without a live object means the listener was destroyed, while no id means there
        // was never an object to track.
        if (object.id() && !object) return nullptr;
        return listener;
    }
};

void guarded(const ListenerRef& ref, const std::function<void(ISceneListener&)>& call) {
    ISceneListener* l = ref.get();
    if (!l) return;
    try {
        call(*l);
    } catch (const std::exception& e) {
        Dev::Log::E(e);
    } catch (...) {
        Dev::Log::E("scene listener: unknown error");
    }
}

}  // namespace

SceneManager& SceneManager::Instance() {
    if (!sSceneManager) sSceneManager = new SceneManager();  // lives for the process
    return *sSceneManager;
}

void SceneManager::SetSceneParams(const std::string& sceneName, std::shared_ptr<SceneParam> sceneParam) {
    requireName(sceneName, "SetSceneParams");
    sceneParams.erase(sceneName);
    sceneParams.emplace(sceneName, std::move(sceneParam));
}

std::shared_ptr<SceneParam> SceneManager::GetSceneParams(const std::string& sceneName) const {
    requireName(sceneName, "GetSceneParams");
    auto it = sceneParams.find(sceneName);
    // A stored null pointer and a missing entry look the same to the caller.
    return it == sceneParams.end() ? nullptr : it->second;
}

int SceneManager::CurrentScene() {
    eng::Scene* s = eng::Engine::Current().activeScene();
    return s ? s->buildIndex() : -1;
}

std::string SceneManager::CurrentSceneName() {
    eng::Scene* s = eng::Engine::Current().activeScene();
    return s ? s->name() : std::string();
}

void SceneManager::LoadLevelAsync(const std::string& levelName, eng::Component* host) { LoadLevelAsync(levelName, host, nullptr); }

void SceneManager::LoadLevelAsync(const std::string& levelName, eng::Component* host, ISceneListener* listener) {
    if (!host) throw std::invalid_argument("SceneManager.LoadLevelAsync(" + levelName + "): no component to run the load on");
    host->StartRoutine(LoadLevelAsync(levelName, listener));
}

void SceneManager::LoadLevelAsync(const std::string& loadingLevelName, const std::string& targetLevel, eng::Component* host) {
    LoadLevelAsync(loadingLevelName, targetLevel, host, nullptr);
}

void SceneManager::LoadLevelAsync(const std::string& loadingLevelName, const std::string& targetLevel, eng::Component* host,
                                  ISceneListener* listener) {
    // Set before the load starts, because SceneLoading reads it in Awake once the loading scene
    // comes up.
    targetLevelName = targetLevel;
    LoadLevelAsync(loadingLevelName, host, listener);
}

eng::Routine SceneManager::LoadLevelAsync(std::string levelName, ISceneListener* listener) {
    ListenerRef ref(listener);
    guarded(ref, [](ISceneListener& l) { l.OnStartLoading(); });
    asyncOperation = eng::SceneManager::LoadSceneAsync(levelName);
    // Another load may replace asyncOperation while this routine is suspended; the local copy
    // keeps it polling its own operation.
    std::shared_ptr<eng::AsyncOperation> op = asyncOperation;
    // An operation that is done at the first check gives no progress call, only start and stop.
    while (!op->isDone()) {
        const float progress = op->progress();
        guarded(ref, [progress](ISceneListener& l) { l.OnProgressLoading(progress); });
        co_yield eng::NextFrame{};
    }
    guarded(ref, [](ISceneListener& l) { l.OnStopLoading(); });
}

}  // namespace Qv::Scenes::Fw
