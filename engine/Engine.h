#pragma once
// The engine: scenes, the frame, the modules. One engine is current at a time (the
// game's, or a test's); Engine::Current() reaches it.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"

namespace eng {

struct EngineConfig {
    bool headless = true;
    // Frame time of a headless frame, in seconds.
    float headlessFrameTime = 1.0f / 60.0f;
    uint64_t seed = 1;
    int screenWidth = 1280;
    int screenHeight = 720;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }

    // One whole frame; realDelta is the wall time since the last frame (headless: fixed).
    void Tick(float realDelta);
    // Headless frames at the configured frame time.
    void Step(int frames = 1);
    void StepSeconds(float seconds);

    // ---- modules ----
    EngineModule* AddModule(std::unique_ptr<EngineModule> module);
    template <typename T>
    T* GetModule() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // ---- scenes ----
    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    std::vector<Scene*> loadedScenes() const;
    // Loads at the end of this frame; the old scene's objects go, survivors stay.
    void LoadScene(const std::string& name);
    // Reads the file over the next frame and switches the frame after.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Swaps in a new empty scene at once (tests and tools).
    void NewScene(const std::string& name = "Untitled");
    // Names of the scenes in build order (assets/scenes/build.json).
    const std::vector<std::string>& buildScenes();
    int BuildIndexOf(const std::string& name);

    RoutineScheduler& routines() { return routines_; }

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Called on each step of a frame, for tests that check the order.
    std::function<void(const char* step)> stepObserver;

    // ---- lifecycle bookkeeping for GameObject and Component ----
    void ComponentAwoken(Component* c);
    void MarkDestroyed(Object* o, float delaySeconds);
    void DestroyNow(Object* o);
    static void Guard(const Component* c, const char* callback, const std::function<void()>& f);

private:
    void Observe(const char* step) {
        if (stepObserver) stepObserver(step);
    }
    void BeginFrameTime(float realDelta);
    void RunStarts();
    void RunFixedSteps();
    void RunCallbacks(void (Component::*callback)(), const char* name);
    void JoinAwoken();
    int OrderOf(const Component& c);
    void ProcessDelayedDestroys();
    void SweepDestroyed();
    void ProcessSceneLoad();
    void UnloadScene(std::unique_ptr<Scene>& scene);
    void DestroyTree(GameObject* g);
    void DestroyComponent(Component* c);

    EngineConfig config_;
    Engine* previous_ = nullptr;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    RoutineScheduler routines_;

    // Components that get the frame's callbacks, in the order they woke, with
    // their type's ExecutionOrder for the after-frame walk.
    struct Behaviour {
        Ref<Component> component;
        int order = 0;
    };
    std::vector<Behaviour> behaviours_;
    // Woken since the last walk; they join behaviours_ before the next one, so a
    // walk never sees its list shift under it.
    std::vector<Ref<Component>> joining_;
    std::vector<Ref<Component>> pendingStart_;
    std::unordered_map<const TypeInfo*, int> orderOf_;
    bool walking_ = false;
    std::vector<ObjectId> pendingDestroy_;
    struct Delayed {
        ObjectId id;
        double at;
    };
    std::vector<Delayed> delayedDestroy_;

    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::shared_ptr<void> parsed;  // the scene file, read on the first frame
        bool async = false;
    };
    std::unique_ptr<PendingLoad> pendingLoad_;
    std::vector<std::string> buildScenes_;
    bool buildScenesRead_ = false;
    float fixedAccumulator_ = 0;
    bool quit_ = false;
};

}  // namespace eng
