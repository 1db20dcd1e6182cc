#pragma once
// A hinge's angle range, degrees.
#include "engine/TypeRegistry.h"

namespace eng {

struct JointLimits {
    ENG_STRUCT(JointLimits)
    float min = 0.0f;
    float max = 0.0f;
};

}  // namespace eng
