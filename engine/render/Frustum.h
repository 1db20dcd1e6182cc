#pragma once
// Six planes taken from a view-projection matrix; tests boxes in world space.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"

namespace eng {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProjection);

    // True when the box is at least partly inside (conservative at the corners).
    bool intersects(const Bounds& b) const;
    bool contains(const glm::vec3& p) const;

private:
    std::array<glm::vec4, 6> planes_{};  // xyz inward normal, w distance
};

}  // namespace eng
