#pragma once
// Where in a clip a playing time falls, for each wrap mode.
#include "engine/animation/WrapMode.h"

namespace eng {

class AnimationTime {
public:
    // The time to sample a clip of `length` seconds at; Default counts as Once.
    static float Wrap(float time, float length, WrapMode mode);
    // Once: whether the time has run off the clip (either way, for negative speeds).
    static bool PastEnd(float time, float length, float speed);
};

}  // namespace eng
