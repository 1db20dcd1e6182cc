/*
 * Holds the settings shared by the joints and hands the joint to the physics module on enable and
 * back on disable. Setters store the value and raise dirty_ without touching the world, so several
 * edits in a row cost one flag.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

ENG_REGISTER(Joint) {
    // A plain member: references are filled in after the whole file is built.
    eng_builder.Field("connectedBody", &Joint::connectedBody_);
    ENG_PROPERTY(anchor, anchor, setAnchor);
    ENG_PROPERTY(axis, axis, setAxis);
    ENG_PROPERTY(enableCollision, enableCollision, setEnableCollision);
}

Joint::~Joint() = default;

Rigidbody* Joint::connectedBody() const { return connectedBody_.get(); }

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    changed();
}
void Joint::setAnchor(const Vector3& a) {
    anchor_ = a;
    changed();
}
void Joint::setAxis(const Vector3& a) {
    axis_ = a;
    changed();
}
void Joint::setEnableCollision(bool on) {
    enableCollision_ = on;
    changed();
}

// A world pointer alone proves nothing, as joint_ may be a handle whose joint is gone.
bool Joint::isBuilt() const { return world_ && world_->alive(joint_); }

void Joint::OnEnable() {
    dirty_ = true;
    if (PhysicsModule* m = PhysicsModule::CurrentOrWarn()) m->Add(this);
}

void Joint::OnDisable() {
    // Called whether or not world_ is set, unlike Collider::OnDisable.
    if (PhysicsModule* m = PhysicsModule::Current()) m->Remove(this);
}

}  // namespace eng
