#pragma once
// Axis-aligned box as centre and half sizes.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    static Bounds fromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

    void encapsulate(const glm::vec3& p);
    void encapsulate(const Bounds& b);
    bool contains(const glm::vec3& p) const;
    bool intersects(const Bounds& b) const;
    // The box that holds this box after the affine transform m.
    Bounds transformed(const glm::mat4& m) const;
};

}  // namespace eng
