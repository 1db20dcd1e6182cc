#pragma once
// The result of a ray cast against the world.
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsHandle.h"

namespace eng {

struct RayHit {
    ColliderId collider;
    BodyId body;                // the collider's body, none when static
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};     // unit surface normal at the hit, facing the ray's origin side
    float distance = 0.0f;      // from the ray's origin, metres
};

}  // namespace eng
