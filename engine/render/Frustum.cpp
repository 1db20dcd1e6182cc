/*
 * Derives six inward planes with unit normals from a view-projection matrix and rejects a box or
 * point at the first plane that has it wholly outside.
 */
#include "engine/render/Frustum.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace eng {

Frustum::Frustum(const glm::mat4& vp) {
    // Gribb and Hartmann: rows of the matrix combined, for GL clip space (-w..w).
    glm::mat4 t = glm::transpose(vp);
    planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& p : planes_) {
        float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::intersects(const Bounds& b) const {
    for (const auto& p : planes_) {
        glm::vec3 n(p);
        // The box's reach along the normal: extents (1, 2, 3) against normal (0, 1, 0) give 2. A
        // centre further out than that is fully outside.
        float r = b.extents.x * std::abs(n.x) + b.extents.y * std::abs(n.y) + b.extents.z * std::abs(n.z);
        if (glm::dot(n, b.center) + p.w < -r) return false;
    }
    return true;
}

bool Frustum::contains(const glm::vec3& q) const {
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), q) + p.w < 0.0f) return false;
    return true;
}

}  // namespace eng
