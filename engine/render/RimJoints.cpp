/*
 * Finds the sideways sides of the first `targets` boxes that another single box covers whole, and
 * records them as RimSide bits. Each box is first turned into a world-space centre, axes and half
 * sizes, then the four corners of a side are tested against the other boxes. A box is convex, so
 * four corners inside it mean the whole side is inside. A side that only two boxes together would
 * cover stays open.
 */
#include "engine/render/RimJoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

namespace eng {
namespace {

// A box in world space: centre, unit axes and half sizes along them.
struct WorldBox {
    glm::vec3 centre{0.0f};
    std::array<glm::vec3, 3> axis{};
    glm::vec3 half{0.0f};
    glm::vec3 lo{0.0f}, hi{0.0f};  // its axis-aligned bounds, for a quick reject
};

WorldBox toWorld(const RimBox& b) {
    WorldBox w;
    w.centre = glm::vec3(b.model * glm::vec4(b.box.center, 1.0f));
    glm::vec3 reach(0.0f);
    for (int i = 0; i < 3; ++i) {
        glm::vec3 col(b.model[i]);
        float len = glm::length(col);
        // The axis keeps the sign of its column, so on a mirrored box s = 1 below is still the
        // object's own max side. A zero column would otherwise divide by zero.
        w.axis[i] = len > 0.0f ? col / len : glm::vec3(0.0f);
        w.half[i] = b.box.extents[i] * len;
        // Half sizes 2 and 1 turned 45 degrees about y reach (2 + 1) * 0.707 = 2.12 along world x.
        reach += glm::abs(w.axis[i]) * w.half[i];
    }
    w.lo = w.centre - reach;
    w.hi = w.centre + reach;
    return w;
}

bool inside(const WorldBox& b, const glm::vec3& p, float tolerance) {
    glm::vec3 d = p - b.centre;
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(d, b.axis[i])) > b.half[i] + tolerance) return false;
    return true;
}

}  // namespace

void CloseRimJoints(std::vector<RimBox>& boxes, float tolerance, size_t targets) {
    std::vector<WorldBox> world;
    world.reserve(boxes.size());
    for (const auto& b : boxes) world.push_back(toWorld(b));
    for (size_t a = 0; a < std::min(targets, boxes.size()); ++a) {
        const WorldBox& w = world[a];
        uint8_t closed = 0;
        for (int i = 0; i < 3; ++i) {
            // Sides that face up or down stay open.
            if (std::abs(w.axis[i].y) > 0.5f) continue;
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            for (int s = 0; s < 2; ++s) {
                const float sign = s ? 1.0f : -1.0f;
                const glm::vec3 mid = w.centre + w.axis[i] * (sign * w.half[i]);
                std::array<glm::vec3, 4> corners;
                for (int c = 0; c < 4; ++c)
                    corners[c] = mid + w.axis[j] * ((c & 1 ? 1.0f : -1.0f) * w.half[j]) +
                                 w.axis[k] * ((c & 2 ? 1.0f : -1.0f) * w.half[k]);
                for (size_t b = 0; b < boxes.size(); ++b) {
                    if (b == a) continue;
                    const WorldBox& o = world[b];
                    bool all = true;
                    for (const auto& p : corners) {
                        // The bounds test comes first because it spares the dot products of
                        // inside() for boxes far away.
                        if (glm::any(glm::lessThan(p, o.lo - tolerance)) ||
                            glm::any(glm::greaterThan(p, o.hi + tolerance)) || !inside(o, p, tolerance)) {
                            all = false;
                            break;
                        }
                    }
                    if (all) {
                        // Axis z (i = 2) on its positive side (s = 1) sets bit 5, kRimMaxZ.
                        closed |= static_cast<uint8_t>(1u << (2 * i + s));
                        break;
                    }
                }
            }
        }
        boxes[a].closedSides = closed;
    }
}

}  // namespace eng
