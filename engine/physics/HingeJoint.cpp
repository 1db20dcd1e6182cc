/*
 * Stores a hinge's limits and motor and turns them into a joint description. Each setter only
 * marks the joint dirty through changed(), so an edit shows in jointDesc() at once but in the
 * world after the joint is remade.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_REGISTER(JointLimits) {
    ENG_FIELD(min);
    ENG_FIELD(max);
}

ENG_REGISTER(JointMotor) {
    ENG_FIELD(targetVelocity);
    ENG_FIELD(force);
}

ENG_REGISTER(HingeJoint) {
    ENG_PROPERTY(useLimits, useLimits, setUseLimits);
    ENG_PROPERTY(limits, limits, setLimits);
    ENG_PROPERTY(useMotor, useMotor, setUseMotor);
    ENG_PROPERTY(motor, motor, setMotor);
}

void HingeJoint::setUseLimits(bool on) {
    useLimits_ = on;
    changed();
}
void HingeJoint::setLimits(const JointLimits& l) {
    limits_ = l;
    changed();
}
void HingeJoint::setUseMotor(bool on) {
    useMotor_ = on;
    changed();
}
void HingeJoint::setMotor(const JointMotor& m) {
    motor_ = m;
    changed();
}

float HingeJoint::angle() const { return world() ? world()->hingeAngle(jointId()) : 0.0f; }

// Limits and motor values are copied even when switched off. JointDesc::Validate ignores them
// then: min 10 with max 0 fails only while useLimits is on.
JointDesc HingeJoint::jointDesc() const {
    return {.kind = JointKind::Hinge,
            .useLimits = useLimits_,
            .minAngle = limits_.min,
            .maxAngle = limits_.max,
            .useMotor = useMotor_,
            .motorTargetVelocity = motor_.targetVelocity,
            .motorForce = motor_.force};
}

}  // namespace eng
