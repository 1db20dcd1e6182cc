#pragma once
// A curve of keys (time, value, tangents), evaluated by cubic Hermite between
// keys and held flat beyond the first and last. Tweens pass their factor through
// one; the default is the straight line from (0, 0) to (1, 1).
#include <vector>

#include "engine/TypeRegistry.h"

namespace eng::ui {

struct Keyframe {
    ENG_STRUCT(Keyframe)
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

struct AnimationCurve {
    ENG_STRUCT(AnimationCurve)
    std::vector<Keyframe> keys;

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    float Evaluate(float t) const;
};

}  // namespace eng::ui
