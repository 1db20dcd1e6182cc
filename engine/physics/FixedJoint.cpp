/*
 * Describes the joint by kind alone; other descriptor fields keep their defaults.
 */
#include "engine/physics/FixedJoint.h"

namespace eng {

ENG_REGISTER(FixedJoint) {}

JointDesc FixedJoint::jointDesc() const { return {.kind = JointKind::Fixed}; }

}  // namespace eng
