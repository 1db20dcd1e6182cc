#pragma once
// How a rigid body starts. Units: kg, metres, seconds, degrees for nothing here.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/physics/RigidbodyConstraints.h"

namespace eng {

struct BodyDesc {
    // Pose of the owning object (its transform), not of the centre of mass.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    float mass = 1.0f;          // kg, > 0 (kept while kinematic, used when it turns dynamic)
    float drag = 0.0f;          // per second, >= 0: speed falls as v / (1 + drag * dt) each step
    float angularDrag = 0.05f;  // per second, >= 0, same law for the spin
    float maxAngularVelocity = 7.0f;  // rad/s, > 0: a spin cap that keeps joints from blowing up
    bool useGravity = true;
    bool kinematic = false;     // moved only by its transform; pushes dynamic bodies
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    int layer = 0;              // 0..31

    // Empty when valid; otherwise names the bad field and its value.
    std::string Validate() const;
};

}  // namespace eng
