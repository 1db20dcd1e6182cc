/*
 * Checks a joint description in order and returns the first problem as text, or an empty string.
 * Limits are tested just for the kind that uses them.
 */
#include "engine/physics/JointDesc.h"

#include <glm/geometric.hpp>

namespace eng {

std::string JointDesc::Validate() const {
    if (!a) return "a: the joint has no body";
    // An unset b means the world, so only a set one is compared.
    if (b && b == a) return "b: a body cannot be joined to itself";
    if (kind == JointKind::Hinge || kind == JointKind::Character)
        if (glm::length(axis) < 1e-6f) return "axis is zero";
    if (kind == JointKind::Character) {
        // Parallel axes have a zero cross product: (1, 0, 0) with (2, 0, 0) is rejected.
        if (glm::length(glm::cross(axis, swingAxis)) < 1e-6f) return "swingAxis is zero or parallel to axis";
        if (lowTwistLimit > highTwistLimit)
            return "lowTwistLimit = " + std::to_string(lowTwistLimit) + " is above highTwistLimit = " +
                   std::to_string(highTwistLimit);
        // Low is already known not to exceed high, so testing the outer ends bounds both.
        if (lowTwistLimit < -180.0f || highTwistLimit > 180.0f) return "twist limits must lie within -180..180";
        if (swing1Limit < 0.0f || swing1Limit > 180.0f) return "swing1Limit = " + std::to_string(swing1Limit) + " (must be 0..180)";
        if (swing2Limit < 0.0f || swing2Limit > 180.0f) return "swing2Limit = " + std::to_string(swing2Limit) + " (must be 0..180)";
    }
    if (kind == JointKind::Hinge && useLimits && minAngle > maxAngle)
        return "minAngle = " + std::to_string(minAngle) + " is above maxAngle = " + std::to_string(maxAngle);
    if (kind == JointKind::Hinge && useMotor && motorForce < 0.0f) return "motorForce must be >= 0";
    return {};
}

}  // namespace eng
