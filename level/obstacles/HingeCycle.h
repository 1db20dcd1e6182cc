#pragma once
// The timed swing of doors and trapdoors: rest shut wait_time seconds, turn 90 degrees
// open about an axis in time / 2, stay open down_time, turn shut in time / 2, then be
// set exactly shut.
#include "engine/Math.h"

namespace eng {
class Transform;
}

struct HingeCycle {
    float time = 1;       // opening plus closing, seconds
    float wait_time = 2;  // rest before each opening
    float down_time = 1;  // seconds open

    // One frame of dt: advances the rest clock wt and the cycle clock t and turns
    // the part about axis (its own frame).
    void Frame(eng::Transform& part, const eng::Vector3& axis, float& wt, float& t, float dt) const;
};
