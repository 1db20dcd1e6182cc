/*
 * Keeps a body's settings in fields and passes them on to the physics world while world_ is set. A
 * setting made without a world is therefore remembered, and reading one back never asks the world.
 * Velocity, forces and sleep have no field here: without a world, reads give zero or false and
 * writes are dropped. OnEnable and OnDisable go through PhysicsModule to join and leave; the code
 * here only reads world_ and body_.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_REGISTER(Rigidbody) {
    ENG_PROPERTY(mass, mass, setMass);
    ENG_PROPERTY(drag, drag, setDrag);
    ENG_PROPERTY(angularDrag, angularDrag, setAngularDrag);
    ENG_PROPERTY(useGravity, useGravity, setUseGravity);
    ENG_PROPERTY(isKinematic, isKinematic, setIsKinematic);
    ENG_PROPERTY(constraints, constraints, setConstraints);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::setMass(float kg) {
    // The negated comparison refuses NaN along with zero and negatives; the field and the world
    // both keep the old mass.
    if (!(kg > 0.0f)) {
        Log::error("physics", "Rigidbody.mass of " + (gameObject() ? gameObject()->name() : std::string("?")) + " = " +
                                  std::to_string(kg) + " refused (must be > 0); it stays " + std::to_string(mass_));
        return;
    }
    mass_ = kg;
    if (world_) world_->setMass(body_, kg);
}

void Rigidbody::setDrag(float d) {
    // Negative drag becomes 0, and the world gets the clamped value, not the argument.
    drag_ = d < 0.0f ? 0.0f : d;
    if (world_) world_->setDrag(body_, drag_);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d < 0.0f ? 0.0f : d;
    if (world_) world_->setAngularDrag(body_, angularDrag_);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (world_) world_->setUseGravity(body_, on);
}

void Rigidbody::setIsKinematic(bool on) {
    isKinematic_ = on;
    if (world_) world_->setKinematic(body_, on);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (world_) world_->setConstraints(body_, c);
}

void Rigidbody::setFreezeRotation(bool on) {
    // Clears all three rotation bits first, so position freezes survive but a single frozen
    // rotation axis does not. With FreezePositionX and FreezeRotationY set (2 + 32 = 34), on gives
    // 2 + 112 = 114 and off gives 2.
    auto bits = static_cast<uint32_t>(constraints_) & ~static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
    if (on) bits |= static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
    setConstraints(static_cast<RigidbodyConstraints>(bits));
}

void Rigidbody::setMaxAngularVelocity(float radPerSecond) {
    maxAngularVelocity_ = radPerSecond < 0.0f ? 0.0f : radPerSecond;
    if (world_) world_->setMaxAngularVelocity(body_, maxAngularVelocity_);
}

Vector3 Rigidbody::velocity() const { return world_ ? world_->velocity(body_) : Vector3(0.0f); }
void Rigidbody::setVelocity(const Vector3& v) {
    if (world_) world_->setVelocity(body_, v);
}
Vector3 Rigidbody::angularVelocity() const { return world_ ? world_->angularVelocity(body_) : Vector3(0.0f); }
void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (world_) world_->setAngularVelocity(body_, w);
}
Vector3 Rigidbody::position() const { return world_ ? world_->bodyPosition(body_) : transform()->position(); }
Quaternion Rigidbody::rotation() const { return world_ ? world_->bodyRotation(body_) : transform()->rotation(); }
// Without a world this falls back to the object's origin, with no centre offset added.
Vector3 Rigidbody::worldCenterOfMass() const { return world_ ? world_->worldCenterOfMass(body_) : transform()->position(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (world_) world_->addForce(body_, force, mode);
}
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& p, ForceMode mode) {
    if (world_) world_->addForceAtPosition(body_, force, p, mode);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (world_) world_->addTorque(body_, torque, mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    transform()->setPosition(p);
    if (!world_) return;
    // setBodyPose takes a whole pose, so the body's current rotation is handed back with the new
    // position.
    world_->setBodyPose(body_, p, world_->bodyRotation(body_));
    // Read after setPosition, so the recorded version includes this write.
    seenVersion_ = transform()->version();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    transform()->setRotation(q);
    if (!world_) return;
    world_->setBodyPose(body_, world_->bodyPosition(body_), q);
    seenVersion_ = transform()->version();
}

void Rigidbody::Sleep() {
    if (world_) world_->sleep(body_);
}
void Rigidbody::WakeUp() {
    if (world_) world_->wakeUp(body_);
}
bool Rigidbody::IsSleeping() const { return world_ && world_->isSleeping(body_); }

void Rigidbody::OnEnable() {
    if (PhysicsModule* m = PhysicsModule::CurrentOrWarn()) m->Add(this);
}

void Rigidbody::OnDisable() {
    // The world_ test skips an object that never joined, such as one enabled while there was no
    // module.
    if (PhysicsModule* m = PhysicsModule::Current(); m && world_) m->Remove(this);
}

}  // namespace eng
