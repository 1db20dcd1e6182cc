/*
 * Grows, tests and transforms boxes, going through corner form to grow and back to centre and half
 * sizes.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace eng {

// A default box is the point at the origin, not an empty box: adding (2, 0, 0) gives centre (1, 0,
// 0) and extents (1, 0, 0).
void Bounds::encapsulate(const glm::vec3& p) {
    *this = fromMinMax(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::encapsulate(const Bounds& b) {
    *this = fromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
}

bool Bounds::contains(const glm::vec3& p) const {
    // Points exactly on a face count as inside.
    glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::intersects(const Bounds& b) const {
    glm::vec3 d = glm::abs(b.center - center);
    glm::vec3 e = extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    // Arvo's method: the new half size is |M3| * extents.
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e{0.0f};
    // Absolute values stop opposite signs cancelling. Half sizes of 1 turned 45 degrees about z
    // give 0.707 + 0.707 = 1.414 in x and y.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * extents[col];
    return {c, e};
}

}  // namespace eng
