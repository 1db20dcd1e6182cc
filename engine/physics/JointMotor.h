#pragma once
// Drives a hinge toward a turning speed (degrees per second) with at most this
// torque (newton metres).
#include "engine/TypeRegistry.h"

namespace eng {

struct JointMotor {
    ENG_STRUCT(JointMotor)
    float targetVelocity = 0.0f;
    float force = 0.0f;
};

}  // namespace eng
