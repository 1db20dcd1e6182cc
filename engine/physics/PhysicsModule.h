#pragma once
// Physics in the frame. Each loaded scene has its own world, made when its first
// physics component appears and dropped with the scene; objects kept through loads
// (DontDestroyOnLoad) live in the active scene's world and move to the next one's.
// The module steps the worlds in the fixed step, after FixedUpdate:
//   1. transforms that moved since the last step are pushed to the bodies and
//      colliders (teleports for dynamic bodies and static colliders, targets for
//      kinematic bodies), joints waiting to be made are made;
//   2. the world steps once;
//   3. dynamic bodies' poses are written to their transforms, parents first;
//   4. the step's contacts are delivered to the components of both objects through
//      GameObject::ForEachCallbackTarget (a throwing callback is logged and ends
//      only itself). Contacts of a collider that a callback disabled are dropped.
// Exits of a collider that leaves the world are delivered when it leaves.
#include <memory>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/CharacterMove.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class CharacterController;
class Collider;
class Engine;
class GameObject;
class Joint;
class Rigidbody;
class Scene;

class PhysicsModule : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    // Adds the module to the engine unless it has one; returns the engine's module.
    static PhysicsModule* Install(Engine& engine);
    // The current engine's module, or null.
    static PhysicsModule* Current();
    // Current(), with an error in the log (once per engine) when it is missing.
    // Not installed on demand: adding a module while the engine walks its modules
    // (a level built from a UI click) would pull the list from under it.
    static PhysicsModule* CurrentOrWarn();

    const char* moduleName() const override { return "physics"; }
    int order() const override { return -10; }  // its Render hook adds lines before the renderer draws
    void FixedStep(float dt) override;
    void Render() override;
    void SceneUnloaded(Scene& scene) override;

    // Shared by every world.
    glm::vec3 gravity() const { return settings_.gravity; }
    void setGravity(glm::vec3 g);
    const CollisionMatrix& collisionMatrix() const { return settings_.matrix; }
    void setLayerCollision(int a, int b, bool collide);

    // Collider outlines at each Render, before the renderer draws: into `draw`
    // when one is set, else into the engine's debug lines when showColliders is on
    // and the engine has a window. Both off by default.
    void setDebugDraw(PhysicsDebugDraw* draw) { debugDraw_ = draw; }
    bool showColliders() const { return showColliders_; }
    void setShowColliders(bool on) { showColliders_ = on; }

    // Pushes transforms moved since the last step (ray casts call it first, so they
    // see what game code just moved).
    void SyncTransforms();
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, uint32_t mask);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask);

    // The world of a scene, made on first use; null for null.
    PhysicsWorld* worldFor(Scene* scene);
    PhysicsWorld* findWorld(const Scene* scene) const;

    // For the components.
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Add(Collider* c);
    void Remove(Collider* c);
    void Refresh(Collider* c);  // shape, trigger switch or body changed
    void Add(Joint* j);
    void Remove(Joint* j);
    CharacterMove Move(CharacterController* cc, const Vector3& motion);
    Collider* colliderAt(const PhysicsWorld& world, ColliderId id) const;
    Rigidbody* bodyAt(const PhysicsWorld& world, BodyId id) const;

private:
    struct WorldData;
    WorldData* dataFor(Scene* scene);
    WorldData* dataOf(const PhysicsWorld* world) const;

    ColliderDesc describe(Collider& c, Rigidbody* body) const;
    CharacterDesc describeCharacter(CharacterController& cc) const;
    Rigidbody* findBody(Collider& c) const;
    void attachColliders(WorldData& wd, Rigidbody* from, Rigidbody* to);
    void syncWorld(WorldData& wd);
    void syncBody(WorldData& wd, Rigidbody& rb);
    void syncCollider(WorldData& wd, Collider& c);
    void ensureJoint(WorldData& wd, Joint& j);
    void dropJoint(Joint& j);
    void writeBack(WorldData& wd);
    static Scene* homeOf(const GameObject* g);
    void migrate(WorldData& wd, bool later);
    void addPending();
    void deliver(const std::vector<PairEvent>& events, WorldData& wd);
    void deliverOne(const PairEvent& e, Collider* a, Collider* b);
    void deliverExits(const std::vector<PairEvent>& exits, WorldData& wd, ColliderId leaving, Collider* c);

    PhysicsSettings settings_;
    PhysicsDebugDraw* debugDraw_ = nullptr;
    bool showColliders_ = false;
    std::vector<std::unique_ptr<WorldData>> worlds_;  // in order of first use
    std::vector<std::unique_ptr<WorldData>> graveyard_;
    // Waiting to join the world of their new home (see migrate).
    std::vector<Ref<Rigidbody>> pendingBodies_;
    std::vector<Ref<Collider>> pendingColliders_;
    std::vector<Ref<Joint>> pendingJoints_;
    bool stepping_ = false;
};

}  // namespace eng
