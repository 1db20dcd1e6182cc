/*
 * Maps an unwrapped playing time to a time inside the clip, and tells when a clip has run out in
 * its playing direction.
 */
#include "engine/animation/AnimationTime.h"

#include <algorithm>
#include <cmath>

namespace eng {

float AnimationTime::Wrap(float time, float length, WrapMode mode) {
    if (!(length > 0)) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            float t = std::fmod(time, length);
            // fmod keeps the sign of the time, so backward play needs the shift: -0.5 in a 2
            // second clip becomes 1.5.
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            float period = 2 * length;
            float t = std::fmod(time, period);
            if (t < 0) t += period;
            // The second half of the period runs back: with length 2, time 3 gives 4 - 3 = 1.
            return t <= length ? t : period - t;
        }
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::clamp(time, 0.0f, length);
    }
    return 0;
}

bool AnimationTime::PastEnd(float time, float length, float speed) {
    return speed >= 0 ? time >= length : time <= 0;
}

}  // namespace eng
