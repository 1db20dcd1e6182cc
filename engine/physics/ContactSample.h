#pragma once
// One point where two colliders touch, as read from the solver after a step.
#include <glm/vec3.hpp>

namespace eng {

struct ContactSample {
    glm::vec3 point{0.0f};   // midway between the two surfaces
    glm::vec3 normal{0.0f};  // unit, pointing from collider b's surface toward collider a
    float separation = 0.0f; // metres; negative while the shapes overlap
};

}  // namespace eng
