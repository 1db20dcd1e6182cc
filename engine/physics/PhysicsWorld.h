#pragma once
// One scene's physics on Bullet, behind handles. The world never calls out while it
// steps: after step() the contacts of that step are read from Bullet's manifolds,
// one entry per collider pair, and compared with the previous step's pairs to give
// enter, stay and exit; the caller dispatches them.
//
// Who reports what (both sides get every report):
//  - trigger overlaps when either collider is a trigger and at least one side has
//    a body (kinematic counts) or is a character;
//  - collisions when both are solid and at least one side is a dynamic body;
//  - never anything between two static colliders, and nothing between layers the
//    collision matrix keeps apart.
//
// Same calls in the same order give the same results: one fixed step, no clock, no
// threads, slots handed out in order.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/BodyDesc.h"
#include "engine/physics/CharacterDesc.h"
#include "engine/physics/CharacterMove.h"
#include "engine/physics/ColliderDesc.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/JointDesc.h"
#include "engine/physics/PairEvent.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RayHit.h"

namespace eng {

class PhysicsWorld {
public:
    // Rays without a limit stop here: Bullet works in floats along the whole ray.
    static constexpr float kMaxRayDistance = 10000.0f;
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 g);
    float fixedStep() const;
    void setFixedStep(float seconds);  // > 0
    const CollisionMatrix& collisionMatrix() const;
    void setCollisionMatrix(const CollisionMatrix& m);

    // One step of fixedStep() seconds, then the contact reports of that step.
    void step();
    const std::vector<PairEvent>& events() const;

    // Bodies. A bad descriptor throws std::invalid_argument naming the field.
    BodyId createBody(const BodyDesc& desc);
    // Also destroys its colliders and joints; returns the exits of its contacts.
    std::vector<PairEvent> destroyBody(BodyId id);
    bool alive(BodyId id) const;

    // The owning object's pose. Dynamic: a teleport. Kinematic: where it is at the
    // end of the next step (it moves there, pushing what is in the way), unless
    // teleport is set (it is simply there, moving nothing).
    void setBodyPose(BodyId id, glm::vec3 position, glm::quat rotation, bool teleport = false);
    glm::vec3 bodyPosition(BodyId id) const;
    glm::quat bodyRotation(BodyId id) const;
    glm::vec3 worldCenterOfMass(BodyId id) const;
    BodyDesc bodySettings(BodyId id) const;  // current mass, drag, switches, layer; pose as now

    void setKinematic(BodyId id, bool kinematic);
    void setUseGravity(BodyId id, bool on);
    void setMass(BodyId id, float mass);
    void setDrag(BodyId id, float drag);
    void setAngularDrag(BodyId id, float drag);
    void setMaxAngularVelocity(BodyId id, float radPerSecond);
    void setConstraints(BodyId id, RigidbodyConstraints c);
    void setBodyLayer(BodyId id, int layer);

    glm::vec3 velocity(BodyId id) const;
    void setVelocity(BodyId id, glm::vec3 v);
    glm::vec3 angularVelocity(BodyId id) const;  // rad/s
    void setAngularVelocity(BodyId id, glm::vec3 w);
    void addForce(BodyId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(BodyId id, glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void sleep(BodyId id);
    void wakeUp(BodyId id);
    bool isSleeping(BodyId id) const;

    // Colliders. A collider on a body changes the body's centre of mass and inertia.
    ColliderId createCollider(const ColliderDesc& desc);
    // Returns the exits of the collider's current contacts.
    std::vector<PairEvent> destroyCollider(ColliderId id);
    bool alive(ColliderId id) const;
    // New geometry, trigger switch or layer for the same collider; its contacts go
    // on (a pair that no longer touches exits at the next step), except when it
    // turns trigger or solid or changes body: then its contacts exit, returned here.
    std::vector<PairEvent> updateCollider(ColliderId id, const ColliderDesc& desc);
    // Static colliders: teleport (bodies resting on it wake). On a body: the new pose
    // relative to the body's object.
    void setColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation);
    BodyId colliderBody(ColliderId id) const;
    bool isTrigger(ColliderId id) const;
    int colliderLayer(ColliderId id) const;
    Bounds colliderBounds(ColliderId id) const;

    // Characters: a collider of their own kind. destroyCollider removes one.
    ColliderId createCharacter(const CharacterDesc& desc);
    bool isCharacter(ColliderId id) const;
    CharacterMove moveCharacter(ColliderId id, glm::vec3 motion);
    void setCharacterPosition(ColliderId id, glm::vec3 position);  // teleport, no sweep
    glm::vec3 characterPosition(ColliderId id) const;
    CharacterDesc characterSettings(ColliderId id) const;
    void updateCharacter(ColliderId id, const CharacterDesc& desc);  // the pose in desc is ignored

    // Joints. Both bodies must exist; the joint dies with either.
    JointId createJoint(const JointDesc& desc);
    void destroyJoint(JointId id);
    bool alive(JointId id) const;
    // Hinge only: the current angle in degrees from where it was made.
    float hingeAngle(JointId id) const;

    // Rays: direction need not be unit; a zero direction hits nothing. Triggers are
    // never hit. layerMask bit n selects layer n.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  uint32_t layerMask = kAllLayers) const;
    // Every hit along the ray, nearest first, one per collider.
    std::vector<RayHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                   float maxDistance = std::numeric_limits<float>::infinity(),
                                   uint32_t layerMask = kAllLayers) const;

    void debugDraw(PhysicsDebugDraw& draw) const;

    size_t bodyCount() const;
    size_t colliderCount() const;
    size_t jointCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
