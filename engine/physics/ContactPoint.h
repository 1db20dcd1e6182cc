#pragma once
// One point of a collision, as the component receiving it sees it.
#include "engine/Math.h"

namespace eng {

class Collider;

struct ContactPoint {
    Vector3 point{0.0f};
    // Unit, pointing away from the other collider's surface toward this one: a box
    // landing on the floor gets (0, 1, 0), the floor gets (0, -1, 0).
    Vector3 normal{0.0f};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  // metres, negative while overlapping
};

}  // namespace eng
