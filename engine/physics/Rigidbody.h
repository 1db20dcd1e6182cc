#pragma once
// Puts its object under physics: gravity, forces and contacts move it (dynamic), or
// its transform moves it and it pushes what is in the way (kinematic). Colliders
// on its object and below it (up to the next Rigidbody) make up its shape. Its
// pose is written back to the transform after every step; writing the transform
// of a dynamic body teleports it.
#include "engine/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace eng {

class PhysicsModule;
class PhysicsWorld;
class Scene;

class Rigidbody : public Component {
    ENG_OBJECT(Rigidbody, Component)

    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);  // values <= 0 are refused with a log line
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    bool freezeRotation() const { return hasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
    void setFreezeRotation(bool on);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radPerSecond);

    // Zero while not in a world. Setting is ignored on kinematic bodies.
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // rad/s
    void setAngularVelocity(const Vector3& w);
    // The body's pose (the transform's, up to the last step).
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Kinematic: where it is at the end of the next step, pushing on the way.
    // Dynamic: a teleport. The transform follows at once.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    bool inWorld() const { return world_ != nullptr; }

private:
    friend class PhysicsModule;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;

    Scene* scene_ = nullptr;  // its object's scene when it joined
    PhysicsWorld* world_ = nullptr;
    BodyId body_;
    uint64_t seenVersion_ = 0;
    int seenLayer_ = 0;
};

}  // namespace eng
