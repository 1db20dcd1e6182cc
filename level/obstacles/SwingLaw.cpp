#include "level/obstacles/SwingLaw.h"

#include <cmath>

std::optional<float> SwingLaw::Next(float c, bool zuo, float dt) const {
    const float v = maxSpeed;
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
    if (c >= 0 && zuo) {
        const float t = (v - std::sqrt(h)) / a + dt;  // rising toward L, slowing
        return v * t - a * t * t / 2;
    }
    if (c >= 0) {
        const float s = std::sqrt(h) + dt;  // falling from L
        return L - a * s * s / 2;
    }
    if (zuo) {
        const float s = std::sqrt(h) + dt;  // falling from -R
        return -(R - a * s * s / 2);
    }
    const float t = (v - std::sqrt(h)) / a + dt;  // rising toward -R
    return -(v * t - a * t * t / 2);
}
