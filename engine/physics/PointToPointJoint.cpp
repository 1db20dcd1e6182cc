/*
 * Describes itself as a Point joint, leaving every other setting at its default.
 */
#include "engine/physics/PointToPointJoint.h"

namespace eng {

ENG_REGISTER(PointToPointJoint) {}

JointDesc PointToPointJoint::jointDesc() const { return {.kind = JointKind::Point}; }

}  // namespace eng
