#pragma once
// Clocks for widgets that must keep moving while the game is paused (time scale 0).
#include "engine/Time.h"

namespace eng::ui {

struct RealTime {
    static float time() { return Time::realtimeSinceStartup(); }
    static float deltaTime() { return Time::unscaledDeltaTime(); }
};

}  // namespace eng::ui
