#pragma once
// World-wide physics settings.
#include <glm/vec3.hpp>

#include "engine/physics/CollisionMatrix.h"

namespace eng {

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
    float fixedStep = 0.02f;                // seconds per step, > 0
    CollisionMatrix matrix;
};

}  // namespace eng
