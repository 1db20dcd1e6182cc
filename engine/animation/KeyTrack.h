#pragma once
// Keyframes of one value over time, sampled between keys by the track's
// interpolation. Works for floats, vectors and rotations (slerp for linear
// rotation tracks; cubic tracks of rotations are normalised after interpolating).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Math.h"

namespace eng {

enum class Interpolation {
    Step,  // holds each key until the next
    Linear,
    Smooth,  // cubic through the keys: flat at the first and last key, slopes from the neighbours between
    Cubic,   // cubic with the tangents the keys carry (glTF cubic splines)
};

template <typename T>
struct Keyframe {
    float time = 0;  // seconds
    T value{};
    T inTangent{};   // change per second, arriving at the key (Cubic and Smooth)
    T outTangent{};  // leaving it
};

namespace detail {
inline float TrackLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 TrackLerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Quaternion TrackLerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, t);
}
inline float TrackNormalize(float v) {
    return v;
}
inline Vector3 TrackNormalize(const Vector3& v) {
    return v;
}
inline Quaternion TrackNormalize(const Quaternion& q) {
    float len = glm::length(q);
    return len > 1e-8f ? q / len : Quaternion{1, 0, 0, 0};
}
}  // namespace detail

template <typename T>
class KeyTrack {
public:
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe<T>> keys;  // by rising time

    bool empty() const { return keys.empty(); }
    float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    // Before the first key its value, after the last the last one's.
    T Evaluate(float t) const {
        if (keys.empty()) return T{};
        if (t <= keys.front().time || keys.size() == 1) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        auto next =
            std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe<T>& k) { return x < k.time; });
        const Keyframe<T>& b = *next;
        const Keyframe<T>& a = *(next - 1);
        float span = b.time - a.time;
        if (span <= 0) return b.value;
        float u = (t - a.time) / span;
        switch (interpolation) {
            case Interpolation::Step:
                return a.value;
            case Interpolation::Linear:
                return detail::TrackLerp(a.value, b.value, u);
            case Interpolation::Smooth:
            case Interpolation::Cubic:
                break;
        }
        // Cubic Hermite; tangents are per second, so they scale with the span.
        float u2 = u * u, u3 = u2 * u;
        float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
        return detail::TrackNormalize(a.value * h00 + a.outTangent * (h10 * span) + b.value * h01 +
                                      b.inTangent * (h11 * span));
    }

    // Tangents of a Smooth track: the slope between the neighbours of each key,
    // flat at the ends, so a smooth move eases in and out.
    void ComputeSmoothTangents() {
        for (size_t i = 0; i < keys.size(); ++i) {
            T slope{};
            if (i > 0 && i + 1 < keys.size()) {
                float span = keys[i + 1].time - keys[i - 1].time;
                if (span > 0) slope = (keys[i + 1].value - keys[i - 1].value) * (1.0f / span);
            }
            keys[i].inTangent = keys[i].outTangent = slope;
        }
    }
};

using FloatTrack = KeyTrack<float>;
using Vector3Track = KeyTrack<Vector3>;
using RotationTrack = KeyTrack<Quaternion>;

// Rotation keys side by side on the shorter way round, so interpolation never
// takes the long way.
inline void AlignHemispheres(RotationTrack& track) {
    for (size_t i = 1; i < track.keys.size(); ++i)
        if (glm::dot(track.keys[i - 1].value, track.keys[i].value) < 0) {
            track.keys[i].value = -track.keys[i].value;
            track.keys[i].inTangent = -track.keys[i].inTangent;
            track.keys[i].outTangent = -track.keys[i].outTangent;
        }
}

}  // namespace eng
