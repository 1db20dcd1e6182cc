/*
 * Owns one physics world per scene and drives them all. FixedStep takes each world through sync,
 * step, write-back and contact delivery in that order, while ray casts sync first and then merge
 * the answers of every world. Worlds are made lazily from the shared settings, so a setting change
 * goes both into those settings and into the worlds that already exist. Callbacks can load or
 * unload scenes in the middle of a step, so the loop walks a snapshot, and a world whose scene
 * goes away is parked until the loop ends.
 */
#include "engine/physics/PhysicsModule.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsModuleData.h"
#include "engine/render/DebugDraw.h"

namespace eng {

PhysicsModule::PhysicsModule() = default;
PhysicsModule::~PhysicsModule() = default;

PhysicsModule* PhysicsModule::Install(Engine& engine) {
    if (auto* existing = engine.GetModule<PhysicsModule>()) return existing;
    return static_cast<PhysicsModule*>(engine.AddModule(std::make_unique<PhysicsModule>()));
}

PhysicsModule* PhysicsModule::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<PhysicsModule>() : nullptr;
}

PhysicsModule* PhysicsModule::CurrentOrWarn() {
    PhysicsModule* m = Current();
    if (!m && Engine::HasCurrent()) {
        // Once per engine: the game wires its modules when it makes the engine.
        static const Engine* warned = nullptr;
        if (warned != &Engine::Current()) {
            warned = &Engine::Current();
            Log::error("physics", "physics is used but the engine has no physics module (PhysicsModule::Install)");
        }
    }
    return m;
}

// Stored in the settings as well, because dataFor builds later worlds from them.
void PhysicsModule::setGravity(glm::vec3 g) {
    settings_.gravity = g;
    for (auto& wd : worlds_) wd->world->setGravity(g);
}

void PhysicsModule::setLayerCollision(int a, int b, bool collide) {
    settings_.matrix.setCollides(a, b, collide);
    for (auto& wd : worlds_) wd->world->setCollisionMatrix(settings_.matrix);
}

// An existing world is found even if its scene no longer counts as loaded; only making a new one
// needs a loaded scene. The returned pointer survives growth of worlds_, since the vector holds
// owning pointers and not the data itself.
PhysicsModule::WorldData* PhysicsModule::dataFor(Scene* scene) {
    if (!scene) return nullptr;
    for (auto& wd : worlds_)
        if (wd->scene == scene) return wd.get();
    if (!scene->isLoaded()) return nullptr;
    auto wd = std::make_unique<WorldData>();
    wd->scene = scene;
    wd->world = std::make_unique<PhysicsWorld>(settings_);
    worlds_.push_back(std::move(wd));
    return worlds_.back().get();
}

// A null world matches nothing, so components that have not joined get null here. A world parked
// in the graveyard is not found either.
PhysicsModule::WorldData* PhysicsModule::dataOf(const PhysicsWorld* world) const {
    for (auto& wd : worlds_)
        if (wd->world.get() == world) return wd.get();
    return nullptr;
}

PhysicsWorld* PhysicsModule::worldFor(Scene* scene) {
    WorldData* wd = dataFor(scene);
    return wd ? wd->world.get() : nullptr;
}

PhysicsWorld* PhysicsModule::findWorld(const Scene* scene) const {
    for (auto& wd : worlds_)
        if (wd->scene == scene) return wd->world.get();
    return nullptr;
}

Collider* PhysicsModule::colliderAt(const PhysicsWorld& world, ColliderId id) const {
    WorldData* wd = dataOf(&world);
    return wd ? wd->collider(id) : nullptr;
}

Rigidbody* PhysicsModule::bodyAt(const PhysicsWorld& world, BodyId id) const {
    WorldData* wd = dataOf(&world);
    return wd ? wd->body(id) : nullptr;
}

void PhysicsModule::FixedStep(float dt) {
    // Worlds made by callbacks during this loop wait for the next step; worlds
    // whose scene a callback unloads are kept until the loop is done.
    stepping_ = true;
    addPending();
    // Plain pointers stay valid through the loop: new worlds do not move existing data, and
    // unloaded ones go to the graveyard.
    std::vector<WorldData*> order;
    for (auto& wd : worlds_) order.push_back(wd.get());
    for (WorldData* w : order) {
        if (w->dead) continue;
        WorldData& wd = *w;
        if (std::fabs(wd.world->fixedStep() - dt) > 1e-9f) wd.world->setFixedStep(dt);
        syncWorld(wd);
        wd.world->step();
        // Before delivery, so callbacks read the poses this step produced.
        writeBack(wd);
        // A copy: callbacks may end contacts (and so touch the world's lists).
        std::vector<PairEvent> events = wd.world->events();
        deliver(events, wd);
    }
    stepping_ = false;
    graveyard_.clear();
}

namespace {

// Collider outlines as the engine's one-frame debug lines.
struct DebugLines : PhysicsDebugDraw {
    void drawLine(glm::vec3 from, glm::vec3 to, glm::vec3 color) override {
        DebugDraw::DrawLine(from, to, Color{color.r, color.g, color.b, 1.0f});
    }
};

}  // namespace

void PhysicsModule::Render() {
    DebugLines lines;
    bool windowed = Engine::HasCurrent() && !Engine::Current().headless();
    // A drawer that was set wins, even when headless or with showColliders off.
    PhysicsDebugDraw* draw = debugDraw_ ? debugDraw_ : (showColliders_ && windowed ? &lines : nullptr);
    if (!draw) return;
    for (auto& wd : worlds_) wd->world->debugDraw(*draw);
}

void PhysicsModule::SceneUnloaded(Scene& scene) {
    auto it = std::find_if(worlds_.begin(), worlds_.end(), [&](auto& wd) { return wd->scene == &scene; });
    if (it == worlds_.end()) return;
    // Anything still registered has moved to another scene (kept through the load).
    (*it)->dead = true;
    // The world must still be in worlds_ here, because Remove finds it through dataOf. The dead
    // mark makes migrate take every registered component, including those whose own scene did not
    // change.
    migrate(**it, true);
    if (stepping_) graveyard_.push_back(std::move(*it));
    worlds_.erase(it);
}

void PhysicsModule::SyncTransforms() {
    addPending();
    // Walks by index and reads the size again each time: syncing can deliver exits, and a handler
    // may add a world and reallocate the list.
    for (size_t i = 0; i < worlds_.size(); ++i) syncWorld(*worlds_[i]);
}

bool PhysicsModule::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                            uint32_t mask) {
    SyncTransforms();
    bool found = false;
    RaycastHit best;
    for (auto& wd : worlds_) {
        auto h = wd->world->raycast(origin, direction, maxDistance, mask);
        if (!h) continue;
        Collider* c = wd->collider(h->collider);
        if (!c) continue;
        // Keeps the nearest hit over all worlds. With hits at 5, 3 and 3, the first 3 replaces the
        // 5 and the second is skipped, so a tie goes to the earlier world.
        if (found && h->distance >= best.distance) continue;
        found = true;
        best = {h->point, h->normal, h->distance, c, wd->body(h->body)};
    }
    // On a miss the caller's hit is left untouched; a null hit just asks yes or no.
    if (found && hit) *hit = best;
    return found;
}

std::vector<RaycastHit> PhysicsModule::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                  uint32_t mask) {
    SyncTransforms();
    std::vector<RaycastHit> out;
    for (auto& wd : worlds_)
        for (const RayHit& h : wd->world->raycastAll(origin, direction, maxDistance, mask))
            if (Collider* c = wd->collider(h.collider)) out.push_back({h.point, h.normal, h.distance, c, wd->body(h.body)});
    // Hits arrive grouped by world, so distances 1, 5 from one and 3 from the next become 1, 3, 5.
    // Equal distances keep world order.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

}  // namespace eng
