#include "engine/Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_set>

#include "engine/DataJson.h"
#include "engine/ExecutionOrder.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

void Time::Reset() {
    deltaTime_ = 0;
    time_ = 0;
    unscaledDeltaTime_ = 0;
    unscaledTime_ = 0;
    realtime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixed_ = false;
    targetFrameRate_ = 60;
}

Engine::Engine(EngineConfig config) : config_(config) {
    previous_ = g_current;
    g_current = this;
    Time::Reset();
    Random::global().seed(config_.seed);
    Screen::setSize(config_.screenWidth, config_.screenHeight);
    active_ = std::make_unique<Scene>("Untitled", -1);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

Engine::~Engine() {
    // Scenes first, with their callbacks, while the modules their components talk to still exist.
    UnloadScene(active_);
    UnloadScene(persistent_);
    routines_.Clear();
    modules_.clear();
    Resources::ClearCache();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

EngineModule* Engine::AddModule(std::unique_ptr<EngineModule> module) {
    EngineModule* raw = module.get();
    modules_.push_back(std::move(module));
    std::stable_sort(modules_.begin(), modules_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
    return raw;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

namespace {

using FrameCallback = void (*)(Component*);
struct FrameCallbacks {
    FrameCallback fixedUpdate, update, lateUpdate;
    bool operator==(const FrameCallbacks&) const = default;
};

#if defined(__GNUC__) && !defined(__clang__)
// The functions a component's FixedUpdate, Update and LateUpdate calls land in: gcc
// turns a bound member pointer into the function it calls.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
FrameCallbacks FrameCallbacksOf(Component& c) {
    return {(FrameCallback)(c.*(&Component::FixedUpdate)), (FrameCallback)(c.*(&Component::Update)),
            (FrameCallback)(c.*(&Component::LateUpdate))};
}
#pragma GCC diagnostic pop
#endif

// Whether the component's class overrides FixedUpdate, Update or LateUpdate. Most
// components (transforms, colliders, renderers, most widgets) do not, and the walks
// leave them out. The answer comes from the class itself, however it declares the
// override and whether or not it has a registration of its own; a flag set by the
// type registry would miss classes without one. Other compilers keep everyone.
bool HasFrameCallbacks([[maybe_unused]] Component& c) {
#if defined(__GNUC__) && !defined(__clang__)
    static const FrameCallbacks none = [] {
        Component plain;
        return FrameCallbacksOf(plain);
    }();
    return FrameCallbacksOf(c) != none;
#else
    return true;
#endif
}

// Logs the exception in flight from a component's callback; only inside a catch.
void LogCallbackError(const Component* c, const char* callback) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("engine", (c ? c->type().name : std::string("?")) + "." + callback + " on " +
                                 (c && c->gameObject() ? c->gameObject()->name() : std::string("?")) + ": " + e.what());
    } catch (...) {
        Log::error("engine", (c ? c->type().name : std::string("?")) + "." + callback + ": unknown exception");
    }
}

}  // namespace

void Engine::Guard(const Component* c, const char* callback, const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        LogCallbackError(c, callback);
    }
}

// The whole frame, in order. Each line is one step; nothing else runs game code.
void Engine::Tick(float realDelta) {
    BeginFrameTime(realDelta);  // clocks for this frame
    Observe("input");
    for (auto& m : modules_) m->FrameBegin();  // input: touches, keys
    Observe("start");
    RunStarts();      // first-frame calls, so no fixed step comes before Start
    RunFixedSteps();  // FixedUpdate, physics, contacts, fixed routines
    RunStarts();      // components made during the fixed steps
    Observe("update");
    RunCallbacks(&Component::Update, "Update");  // every-frame calls
    Observe("routines");
    routines_.Step(RoutineScheduler::Phase::Frame);  // routines waiting on frames and seconds
    Observe("animate");
    for (auto& m : modules_) m->Animate(Time::deltaTime());  // animation poses, before LateUpdate reads them
    Observe("lateupdate");
    RunCallbacks(&Component::LateUpdate, "LateUpdate");   // after-frame calls, by type order (see ExecutionOrder)
    routines_.Step(RoutineScheduler::Phase::EndOfFrame);  // routines waiting for the end of the frame
    Observe("destroy");
    ProcessDelayedDestroys();  // delayed destroys that fell due
    SweepDestroyed();          // deferred destroys, in one place
    Observe("sceneload");
    ProcessSceneLoad();  // scene changes asked for this frame
    Observe("ui");
    for (auto& m : modules_) m->UpdateUi(Time::deltaTime());  // widget layout and events
    Observe("render");
    for (auto& m : modules_) m->Render();  // drawing (nothing headless)
    Observe("audio");
    for (auto& m : modules_) m->UpdateAudio(Time::deltaTime());  // sounds
    for (auto& m : modules_) m->FrameEnd();                      // per-frame input state cleared
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) Tick(config_.headlessFrameTime);
}

void Engine::StepSeconds(float seconds) {
    int frames = static_cast<int>(std::ceil(seconds / config_.headlessFrameTime - 1e-4f));
    Step(std::max(frames, 0));
}

void Engine::BeginFrameTime(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    Time::realtime_ += realDelta;
    float clamped = std::min(realDelta, Time::kMaxDeltaTime);
    Time::unscaledDeltaTime_ = clamped;
    Time::unscaledTime_ += clamped;
    Time::deltaTime_ = clamped * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    ++Time::frameCount_;
}

void Engine::ComponentAwoken(Component* c) {
    joining_.emplace_back(c);
    pendingStart_.emplace_back(c);
}

int Engine::OrderOf(const Component& c) {
    const TypeInfo* t = &c.type();
    auto it = orderOf_.find(t);
    if (it != orderOf_.end()) return it->second;
    const auto* a = MemberInfo(*t).GetAnnotation<ExecutionOrder>();
    return orderOf_[t] = a ? a->order : 0;
}

void Engine::JoinAwoken() {
    for (auto& ref : joining_)
        if (Component* c = ref.get(); c && HasFrameCallbacks(*c)) behaviours_.push_back(Behaviour{ref, OrderOf(*c)});
    joining_.clear();
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Ref<Component>> pending;
    pending.swap(pendingStart_);
    std::vector<Ref<Component>> later;
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->started_ || c->destroyPending()) continue;
        if (!c->isActiveAndEnabled()) {
            later.push_back(ref);  // starts when it is first enabled and active
            continue;
        }
        c->started_ = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
    // Components awoken during these Starts are already in pendingStart_.
    pendingStart_.insert(pendingStart_.end(), later.begin(), later.end());
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime_;
    int steps = 0;
    const float dt = Time::fixedDeltaTime_;
    while (fixedAccumulator_ + 1e-6f >= dt && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= dt;
        ++steps;
        Time::inFixed_ = true;
        Observe("fixedupdate");
        RunCallbacks(&Component::FixedUpdate, "FixedUpdate");
        Observe("physics");
        for (auto& m : modules_) m->FixedStep(dt);
        routines_.Step(RoutineScheduler::Phase::Fixed);
        Time::inFixed_ = false;
    }
    // A long stall drops the time it could not catch up with.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, dt);
}

void Engine::RunCallbacks(void (Component::*callback)(), const char* name) {
    // Components woken during the walk wait in joining_ for the next walk.
    if (!walking_) JoinAwoken();
    const bool outer = !walking_;
    walking_ = true;
    // FixedUpdate and Update go in waking order; the after-frame walk by the
    // type's ExecutionOrder, so that followers read what leaders did this frame.
    // The list itself does not change during a walk (newcomers wait in joining_).
    // Walk lists are kept for later walks, so a frame allocates none; a nested walk
    // (a callback that runs another) takes a list of its own.
    static std::vector<std::vector<const Behaviour*>> spare;
    std::vector<const Behaviour*> walk;
    if (!spare.empty()) {
        walk = std::move(spare.back());
        spare.pop_back();
    }
    walk.clear();
    for (const Behaviour& b : behaviours_) walk.push_back(&b);
    if (callback == &Component::LateUpdate)
        std::stable_sort(walk.begin(), walk.end(),
                         [](const Behaviour* a, const Behaviour* b) { return a->order < b->order; });
    for (const Behaviour* b : walk) {
        Component* c = b->component.get();
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        // Not through Guard: its std::function allocates for this capture, for
        // every component every frame.
        try {
            (c->*callback)();
        } catch (...) {
            LogCallbackError(c, name);
        }
    }
    spare.push_back(std::move(walk));
    if (outer) walking_ = false;
}

void Engine::MarkDestroyed(Object* o, float delaySeconds) {
    if (!IsAlive(o) || o->destroyPending()) return;
    if (auto* t = dynamic_cast<Transform*>(o)) {
        Log::error("engine", "a Transform cannot be destroyed; destroy its object " + t->gameObject()->name());
        return;
    }
    if (delaySeconds > 0) {
        delayedDestroy_.push_back({o->id(), Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        // The whole subtree stops getting callbacks now and is swept together.
        g->VisitHierarchy(true, [](GameObject& x) {
            x.destroyPending_ = true;
            for (auto& c : x.components_) c->destroyPending_ = true;
            return true;
        });
    } else {
        o->destroyPending_ = true;
    }
    pendingDestroy_.push_back(o->id());
}

void Engine::ProcessDelayedDestroys() {
    if (delayedDestroy_.empty()) return;
    std::vector<Delayed> keep;
    std::vector<ObjectId> due;
    for (auto& d : delayedDestroy_) {
        if (Time::timeAsDouble() >= d.at)
            due.push_back(d.id);
        else
            keep.push_back(d);
    }
    delayedDestroy_.swap(keep);
    for (ObjectId id : due)
        if (Object* o = Object::Lookup(id)) MarkDestroyed(o, 0);
}

void Engine::DestroyComponent(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    routines_.StopAll(c);
}

void Engine::DestroyTree(GameObject* g) {
    // Children before parents, so a parent's OnDestroy can still see nothing dangling below.
    std::vector<GameObject*> order;
    g->VisitHierarchy(true, [&](GameObject& x) {
        order.push_back(&x);
        return true;
    });
    std::vector<Ref<GameObject>> refs(order.begin(), order.end());
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* x = it->get();
        if (!x) continue;
        for (auto& c : x->components_) DestroyComponent(c.get());
    }
    // Detach the subtree root from its parent or the root list.
    Transform* t = g->transform();
    if (Transform* p = t->parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
        t->parent_ = nullptr;
    } else if (Scene* s = g->scene()) {
        auto& r = s->roots_;
        r.erase(std::remove(r.begin(), r.end(), t), r.end());
    }
    std::unordered_set<GameObject*> doomed;
    for (auto& r : refs)
        if (GameObject* x = r.get()) doomed.insert(x);
    std::vector<std::unique_ptr<GameObject>> owned;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        auto& objs = s->objects_;
        auto mid = std::stable_partition(objs.begin(), objs.end(), [&](auto& p) { return !doomed.count(p.get()); });
        for (auto it = mid; it != objs.end(); ++it) owned.push_back(std::move(*it));
        objs.erase(mid, objs.end());
    }
    owned.clear();  // deletes; handles read as null from here on
}

void Engine::SweepDestroyed() {
    // Destroy calls made by OnDestroy handlers are swept in the same pass.
    while (!pendingDestroy_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(pendingDestroy_);
        for (ObjectId id : batch) {
            Object* o = Object::Lookup(id);
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                DestroyTree(g);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject* owner = c->gameObject();
                DestroyComponent(c);
                if (owner) {
                    auto& cs = owner->components_;
                    cs.erase(std::remove_if(cs.begin(), cs.end(), [c](auto& p) { return p.get() == c; }), cs.end());
                }
            } else {
                Log::warn("engine", "Destroy of a " + o->type().name + " is ignored; assets are released when unused");
            }
        }
    }
    // A walk in progress (a destroy now from a callback) holds pointers into the
    // list: it loses its dead entries at the next sweep outside any walk.
    if (!walking_) std::erase_if(behaviours_, [](const Behaviour& b) { return !b.component; });
    std::erase_if(joining_, [](const Ref<Component>& r) { return !r; });
    routines_.Sweep();
}

void Engine::DestroyNow(Object* o) {
    if (!IsAlive(o)) return;
    o->destroyPending_ = false;
    MarkDestroyed(o, 0);
    // Sweep only this one: take it out of the pending list and do it now.
    ObjectId id = o->id();
    std::erase(pendingDestroy_, id);
    std::vector<ObjectId> rest;
    rest.swap(pendingDestroy_);
    pendingDestroy_.push_back(id);
    SweepDestroyed();
    pendingDestroy_ = std::move(rest);
}

void Engine::UnloadScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    for (GameObject* root : scene->GetRootGameObjects()) {
        root->VisitHierarchy(true, [](GameObject& x) {
            x.destroyPending_ = true;
            for (auto& c : x.components_) c->destroyPending_ = true;
            return true;
        });
    }
    for (Transform* t : std::vector<Transform*>(scene->roots_)) DestroyTree(t->gameObject());
    scene->objects_.clear();
    for (auto& m : modules_) m->SceneUnloaded(*scene);
    if (!walking_) std::erase_if(behaviours_, [](const Behaviour& b) { return !b.component; });
    std::erase_if(joining_, [](const Ref<Component>& r) { return !r; });
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
    routines_.Sweep();
    scene.reset();
}

void Engine::NewScene(const std::string& name) {
    UnloadScene(active_);
    active_ = std::make_unique<Scene>(name, BuildIndexOf(name));
}

const std::vector<std::string>& Engine::buildScenes() {
    if (!buildScenesRead_) {
        buildScenesRead_ = true;
        auto file = Paths::assetRoot() / "scenes" / "build.json";
        if (std::filesystem::is_regular_file(file)) {
            try {
                Json j = DataJson::ReadFile(file);
                for (auto& s : j.at("scenes")) buildScenes_.push_back(s.get<std::string>());
            } catch (const std::exception& e) {
                Log::error("engine", file.string() + ": " + e.what());
            }
        }
    }
    return buildScenes_;
}

int Engine::BuildIndexOf(const std::string& name) {
    const auto& list = buildScenes();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Engine::LoadScene(const std::string& name) {
    pendingLoad_ = std::make_unique<PendingLoad>();
    pendingLoad_->name = name;
    pendingLoad_->op = std::make_shared<AsyncOperation>();
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    LoadScene(name);
    pendingLoad_->async = true;
    return pendingLoad_->op;
}

void Engine::ProcessSceneLoad() {
    if (!pendingLoad_) return;
    PendingLoad& p = *pendingLoad_;
    if (!p.parsed) {
        try {
            p.parsed = std::make_shared<Json>(ObjectBuilder::ReadSceneFile(p.name));
        } catch (const std::exception& e) {
            Log::error("engine", "scene \"" + p.name + "\" not loaded: " + e.what());
            p.op->finish();
            pendingLoad_.reset();
            return;
        }
        p.op->setProgress(0.9f);
        if (p.async) return;  // switch on the next frame, so the loading screen shows progress
    }
    std::unique_ptr<PendingLoad> load = std::move(pendingLoad_);
    UnloadScene(active_);
    active_ = std::make_unique<Scene>(load->name, BuildIndexOf(load->name));
    try {
        ObjectBuilder::BuildScene(*std::static_pointer_cast<Json>(load->parsed), load->name, *active_);
    } catch (const std::exception& e) {
        Log::error("engine", "scene \"" + load->name + "\": " + e.what());
    }
    load->op->finish();
#if defined(__GLIBC__)
    // The old scene and the files read for the new one leave free pages in the
    // heap; hand them back before the first frame uploads and draws.
    malloc_trim(0);
#endif
}

}  // namespace eng
