#pragma once
// An upright capsule moved by sweeps rather than forces. Other bodies see it as a
// kinematic capsule: it pushes them, triggers notice it, rays hit it.
#include <glm/vec3.hpp>
#include <string>

namespace eng {

struct CharacterDesc {
    glm::vec3 position{0.0f};  // the object's position; the capsule stands at position + center
    glm::vec3 center{0.0f};
    float radius = 0.5f;       // > 0
    float height = 2.0f;       // end to end, at least 2 * radius
    float slopeLimit = 45.0f;  // degrees: steeper ground counts as wall
    float stepOffset = 0.3f;   // metres climbed without a jump, < height
    float skinWidth = 0.01f;   // gap kept from surfaces, metres, > 0
    int layer = 0;

    std::string Validate() const;
};

}  // namespace eng
