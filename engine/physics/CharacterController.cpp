/*
 * Moves an upright capsule on request and remembers how the move went. Move hands the motion to
 * the current PhysicsModule, keeps the contact flags it returns and works out a velocity from how
 * far the transform really went. The setters store a value and then report the change through
 * shapeChanged.
 */
#include "engine/physics/CharacterController.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsModule.h"

namespace eng {

ENG_REGISTER(CharacterController) {
    ENG_PROPERTY(center, center, setCenter);
    ENG_PROPERTY(radius, radius, setRadius);
    ENG_PROPERTY(height, height, setHeight);
    ENG_PROPERTY(slopeLimit, slopeLimit, setSlopeLimit);
    ENG_PROPERTY(stepOffset, stepOffset, setStepOffset);
    ENG_PROPERTY(skinWidth, skinWidth, setSkinWidth);
}

void CharacterController::setCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}
void CharacterController::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}
void CharacterController::setHeight(float h) {
    height_ = h;
    shapeChanged();
}
void CharacterController::setSlopeLimit(float degrees) {
    slopeLimit_ = degrees;
    shapeChanged();
}
void CharacterController::setStepOffset(float metres) {
    stepOffset_ = metres;
    shapeChanged();
}
void CharacterController::setSkinWidth(float metres) {
    skinWidth_ = metres;
    shapeChanged();
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    PhysicsModule* m = PhysicsModule::Current();
    // Read before the module runs, since its Move changes the transform.
    Vector3 before = transform()->position();
    // Nothing moves without a module or while disabled, and the cleared flags make isGrounded
    // false.
    if (!m || !isActiveAndEnabled()) {
        flags_ = CollisionFlags::None;
        return flags_;
    }
    CharacterMove r = m->Move(this, motion);
    flags_ = r.flags;
    float dt = Time::deltaTime();
    // Uses the distance covered, not the one asked for: if a wall stops a 0.2 m motion after 0.05
    // m in a 0.02 s frame, the speed is 2.5 m/s. A zero frame time gives zero velocity instead of
    // a division by zero.
    velocity_ = dt > 0.0f ? (transform()->position() - before) / dt : Vector3(0.0f);
    return flags_;
}

ShapeDesc CharacterController::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.center = center_;
    d.radius = radius_;
    d.height = height_;
    // Fixed to the y axis, so the capsule stands upright.
    d.direction = 1;
    return d;
}

}  // namespace eng
