/*
 * Evaluates a keyed curve by finding the segment that holds the time and blending its two keys
 * with cubic Hermite weights. The scan runs from the front and stops at the first key not before
 * t, so keys must be sorted by time.
 */
#include "engine/ui/AnimationCurve.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::Keyframe) {
    ENG_FIELD(time);
    ENG_FIELD(value);
    ENG_FIELD(inTangent);
    ENG_FIELD(outTangent);
}
ENG_REGISTER(eng::ui::AnimationCurve) { ENG_FIELD(keys); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) { return {{{t0, v0, 0, 0}, {t1, v1, 0, 0}}}; }

float AnimationCurve::Evaluate(float t) const {
    // A curve without keys acts as the identity.
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& a = keys[i];
        const Keyframe& b = keys[i + 1];
        if (t > b.time) continue;
        float dt = b.time - a.time;
        if (dt <= 0) return b.value;
        float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
        float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
        // Tangents are slopes per unit of time, so dt scales them to the segment: keys (0, 0) and
        // (2, 4) with slope 2 give 2 at t = 1.
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }
    return keys.back().value;
}

}  // namespace eng::ui
