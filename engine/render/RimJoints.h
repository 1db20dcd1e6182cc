#pragma once
// Which sides of rimmed boxes are joints rather than edges. A platform's top is
// drawn with a rim along its box's edges so that a player sees where the ground
// ends; where the next piece carries on at the same height, that rim would mark a
// joint in the middle of the floor. A side counts as closed when another rimmed
// box covers the whole of it: the next top at the same height, or the higher slab
// a lower top runs into. Only sides that face sideways close (a box resting on
// another still shows its outline), and a box never closes its own sides.
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/Bounds.h"

namespace eng {

// Bits of DrawItem::closedSides: the sides of the object's box, in object axes.
enum RimSide : uint8_t {
    kRimMinX = 1 << 0,
    kRimMaxX = 1 << 1,
    kRimMinY = 1 << 2,
    kRimMaxY = 1 << 3,
    kRimMinZ = 1 << 4,
    kRimMaxZ = 1 << 5,
};

struct RimBox {
    glm::mat4 model{1.0f};  // object to world; rotation and scale, no shear
    Bounds box;             // in object space
    uint8_t closedSides = 0;
};

// How far (world units) a side may stand outside the box that covers it: tops
// overhang their slab by 0.01, and that overhang must not close a top's side
// over its own slab at a gap.
inline constexpr float kRimJointTolerance = 0.005f;

// Sets closedSides on the first `targets` boxes (all by default); the others only
// cover.
void CloseRimJoints(std::vector<RimBox>& boxes, float tolerance = kRimJointTolerance, size_t targets = SIZE_MAX);

}  // namespace eng
