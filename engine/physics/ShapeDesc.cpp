/*
 * Checks a collider's dimensions and works out its scaled sizes, volume and world box. Validate
 * belongs before the rest, which do not check the dimensions again and use direction as an axis
 * index. Volume and bounds share the scaled helpers, so both follow a change made there; a mesh
 * bypasses them and is measured by its vertices.
 */
#include "engine/physics/ShapeDesc.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

// Returns the first problem found, or an empty string when every check passes. Negative scale is
// accepted, since the scaled sizes use absolute values.
std::string ShapeDesc::Validate() const {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(center[i]) || !std::isfinite(scale[i])) return "center or scale is not finite";
    switch (kind) {
        case ShapeKind::Box:
            // The negated comparison also catches NaN, for which size > 0 is false.
            for (int i = 0; i < 3; ++i)
                if (!(size[i] > 0.0f))
                    return "size = (" + std::to_string(size.x) + ", " + std::to_string(size.y) + ", " +
                           std::to_string(size.z) + ") (each must be > 0)";
            break;
        case ShapeKind::Sphere:
            if (!(radius > 0.0f)) return "radius = " + std::to_string(radius) + " (must be > 0)";
            break;
        case ShapeKind::Capsule:
            if (!(radius > 0.0f)) return "radius = " + std::to_string(radius) + " (must be > 0)";
            if (!(height >= 0.0f)) return "height = " + std::to_string(height) + " (must be >= 0)";
            if (direction < 0 || direction > 2) return "direction = " + std::to_string(direction) + " (must be 0, 1 or 2)";
            break;
        case ShapeKind::Mesh:
            if (!mesh) return "mesh is missing";
            if (auto err = mesh->Validate(); !err.empty()) return err;
            break;
    }
    for (int i = 0; i < 3; ++i)
        if (scale[i] == 0.0f) return "scale has a zero axis";
    return {};
}

glm::vec3 ShapeDesc::scaledHalfExtents() const { return glm::abs(size * scale) * 0.5f; }

float ShapeDesc::scaledRadius() const {
    if (kind == ShapeKind::Sphere) return radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (kind == ShapeKind::Capsule) {
        // The two axes across the capsule: direction 1 gives a = 2 and b = 0.
        int a = (direction + 1) % 3, b = (direction + 2) % 3;
        return radius * maxAbs(scale[a], scale[b]);
    }
    return 0.0f;
}

float ShapeDesc::scaledSegment() const {
    if (kind != ShapeKind::Capsule) return 0.0f;
    float h = height * std::fabs(scale[direction]);
    // Takes both caps off the scaled height. Radius 0.5, height 2, direction 1 and scale (3, 2, 1)
    // give a radius of 1.5 and a height of 4, leaving 4 - 3 = 1. A height shorter than the caps
    // gives 0, a plain sphere.
    return std::max(0.0f, h - 2.0f * scaledRadius());
}

float ShapeDesc::volume() const {
    switch (kind) {
        case ShapeKind::Box: {
            glm::vec3 s = scaledHalfExtents() * 2.0f;
            return s.x * s.y * s.z;
        }
        case ShapeKind::Sphere: {
            float r = scaledRadius();
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case ShapeKind::Capsule: {
            float r = scaledRadius();
            // A cylinder between the cap centres plus two half spheres.
            return kPi * r * r * scaledSegment() + 4.0f / 3.0f * kPi * r * r * r;
        }
        case ShapeKind::Mesh:
            return 0.0f;
    }
    return 0.0f;
}

Bounds ShapeDesc::bounds(glm::vec3 position, glm::quat rotation) const {
    glm::mat3 r = glm::mat3_cast(rotation);
    glm::vec3 c = position + (kind == ShapeKind::Mesh ? glm::vec3(0.0f) : r * scaledCenter());
    switch (kind) {
        case ShapeKind::Box: {
            glm::vec3 h = scaledHalfExtents();
            glm::vec3 e{0.0f};
            // glm indexes columns first, so r[col][row] is how far local axis col points along
            // world axis row. A quarter turn about z takes half extents (1, 2, 3) to (2, 1, 3).
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) e[row] += std::fabs(r[col][row]) * h[col];
            return {c, e};
        }
        case ShapeKind::Sphere: {
            float rad = scaledRadius();
            return {c, glm::vec3(rad)};
        }
        case ShapeKind::Capsule: {
            // Reaches from the middle to one cap centre; taking its absolute value below covers
            // both ends.
            glm::vec3 axis = glm::column(r, direction) * (scaledSegment() * 0.5f);
            return {c, glm::abs(axis) + glm::vec3(scaledRadius())};
        }
        case ShapeKind::Mesh: {
            if (!mesh || mesh->vertices().empty()) return {c, glm::vec3(0.0f)};
            glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            // Only vertices that triangles use count; the rest are not part of the surface.
            for (uint32_t i : mesh->indices()) {
                if (i >= mesh->vertices().size()) continue;
                glm::vec3 p = position + r * (mesh->vertices()[i] * scale);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            // lo still exceeds hi when no index named a vertex, so the box becomes a point at the
            // object's position.
            if (lo.x > hi.x) return {c, glm::vec3(0.0f)};
            return Bounds::fromMinMax(lo, hi);
        }
    }
    return {c, glm::vec3(0.0f)};
}

}  // namespace eng
