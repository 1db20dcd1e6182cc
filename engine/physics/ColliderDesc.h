#pragma once
// A collider as the world sees it: a shape, a trigger switch, a layer and where it
// sits. Without a body it is static scenery (it can still be moved, which teleports
// it); with a body it rides on it at a fixed local pose.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/ShapeDesc.h"

namespace eng {

struct ColliderDesc {
    ShapeDesc shape;
    bool isTrigger = false;  // reports overlaps, never pushes
    int layer = 0;           // 0..31; a collider on a body shares the body's layer for solid contacts

    BodyId body;  // none: static
    // Without a body: the world pose of the collider's object.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // With a body: the collider's object relative to the body's object (identity
    // when both are the same object).
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};

    std::string Validate() const;
};

}  // namespace eng
