#pragma once
#include <string>

#include "engine/animation/AnimationCurve.h"

namespace eng {

// What one animated value is, shared by all clips that drive it.
struct AnimationTarget {
    std::string path;
    AnimatedProperty property;  // EulerAngles curves drive the Rotation target
    std::string component;
    std::string field;
    bool operator==(const AnimationTarget&) const = default;
};

}  // namespace eng
