#include "level/obstacles/SwingLaw.h"

#include <algorithm>
#include <cmath>

// Each case finds how long the swing has been on its way (t from the middle while
// rising, s from the limit while falling) and moves that on by dt. A frame that
// would carry the swing past the middle goes on into the other half, and one that
// would carry it past a limit stops at the limit (the limit test turns it next
// frame): left to run past the apex the rising parabola turns back short of the
// limit, and at long frames the swing would hang there, never reaching it.
std::optional<float> SwingLaw::Next(float c, bool zuo, float dt) const {
    const float v = maxSpeed;
    const float apex = v / a;  // seconds from the middle to a limit
    float h = 0;
    if (c >= 0 && zuo)
        h = v * v - 2 * a * c;
    else if (c >= 0)
        h = 2 * (L - c) / a;
    else if (zuo)
        h = 2 * (c + R) / a;
    else
        h = v * v + 2 * a * c;
    if (h < 0) {
        if (!clampNegativeH) return std::nullopt;
        h = 0;
    }
    auto rising = [&](float t) { return v * t - a * t * t / 2; };
    if (c >= 0 && zuo) {
        const float t = (v - std::sqrt(h)) / a + dt;  // rising toward L, slowing
        return t < apex ? rising(t) : L;
    }
    if (zuo && c < 0) {
        const float s = std::sqrt(h) + dt;  // falling from -R
        const float middle = std::sqrt(2 * R / a);
        return s <= middle ? -(R - a * s * s / 2) : std::min(rising(std::min(s - middle, apex)), L);
    }
    if (c >= 0) {
        const float s = std::sqrt(h) + dt;  // falling from L
        const float middle = std::sqrt(2 * L / a);
        return s <= middle ? L - a * s * s / 2 : std::max(-rising(std::min(s - middle, apex)), -R);
    }
    const float t = (v - std::sqrt(h)) / a + dt;  // rising toward -R
    return t < apex ? -rising(t) : -R;
}

std::optional<float> SwingLaw::Frame(float c, bool& zuo, float dt, bool low) const {
    if (low) {
        const float step = maxSpeed * dt * 0.5f;
        float n = c;
        if (zuo) {
            n += step;
            if (n > 0 && n > L) {
                n = L;
                zuo = false;
            }
        } else {
            n -= step;
            if (n < 0 && -n > R) {
                n = -R;
                zuo = true;
            }
        }
        return n;
    }
    std::optional<float> snapped;
    if (c > 0 && (std::abs(c - L) < 0.1f || c > L)) {
        snapped = L;
        zuo = false;
    }
    if (c < 0 && (std::abs(c + R) < 0.1f || c < -R)) {
        snapped = -R;
        zuo = true;
    }
    // The law goes on from the angle read above, held within the limits: read back
    // a hair past a limit, the law would have no value and the swing would stay
    // there for good.
    if (-R <= L) c = std::clamp(c, -R, L);
    if (auto angle = Next(c, zuo, dt)) return angle;
    return snapped;
}
