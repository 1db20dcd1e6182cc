#include "level/obstacles/HingeCycle.h"

#include <algorithm>

#include "engine/Transform.h"

void HingeCycle::Frame(eng::Transform& part, const eng::Vector3& axis, float& wt, float& t, float dt) const {
    wt += dt;
    if (wt < wait_time) {
        t = 0;
        return;
    }
    t += dt;
    // The share of this frame spent opening, resp. closing, turns the part: with a
    // frame time that does not divide time / 2 a fixed step per frame would stop
    // short of 90 degrees or swing past shut.
    const float half = time / 2;
    auto within = [&](float from) { return std::clamp(t - from, 0.0f, half) - std::clamp(t - dt - from, 0.0f, half); };
    if (const float open = within(0); open > 0) part.Rotate(axis, 90 * open / half, eng::Space::Self);
    if (const float shut = within(half + down_time); shut > 0) part.Rotate(axis, -90 * shut / half, eng::Space::Self);
    if (t >= time + down_time) {
        wt = 0;
        t = 0;
        part.setEulerAngles({0, 0, 0});
    }
}
