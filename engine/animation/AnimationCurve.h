#pragma once
// One animated value of a clip: what it drives (a transform below the animated
// object, found by a slash path of child names, "" for the object itself; or a
// float field of one of that object's components) and its keys.
#include <string>
#include <variant>

#include "engine/animation/KeyTrack.h"

namespace eng {

enum class AnimatedProperty {
    Position,     // local position
    Rotation,     // local rotation, keys as rotations
    EulerAngles,  // local rotation, keys as Euler degrees (so a key of 360 turns round once)
    Scale,        // local scale
    Float,        // a float field of a component, by type and field name
};

struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::string component;  // Float: the component's registered type name
    std::string field;      // Float: the field's name
    // FloatTrack for Float, RotationTrack for Rotation, Vector3Track for the rest.
    std::variant<FloatTrack, Vector3Track, RotationTrack> track;

    float endTime() const {
        return std::visit([](const auto& t) { return t.endTime(); }, track);
    }
};

}  // namespace eng
