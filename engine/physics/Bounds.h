#pragma once
// Axis-aligned box in world space, as centre and half size.
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace eng {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size along each axis, >= 0

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    static Bounds fromMinMax(glm::vec3 lo, glm::vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    bool contains(glm::vec3 p) const {
        glm::vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    void encapsulate(const Bounds& o) { *this = fromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }
};

}  // namespace eng
