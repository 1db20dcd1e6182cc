#pragma once
// What one Move of a character did: where it touched and on which sides.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/PhysicsHandle.h"

namespace eng {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool hasFlag(CollisionFlags set, CollisionFlags f) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(f)) != 0;
}

struct CharacterHit {
    ColliderId collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};         // surface normal, facing the character
    glm::vec3 moveDirection{0.0f};  // unit direction of the sweep that touched
    float moveLength = 0.0f;        // how far that sweep still wanted to go
};

struct CharacterMove {
    CollisionFlags flags = CollisionFlags::None;
    glm::vec3 position{0.0f};  // the object's position afterwards
    std::vector<CharacterHit> hits;
};

}  // namespace eng
