#pragma once
// One finger on the screen (or the mouse's left button on a desktop, as finger 0).
// Positions are in screen pixels from the bottom-left corner: y grows upward.
#include "engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // the lowest index free when the finger went down
    Vector2 position{0};
    Vector2 startPosition{0};  // where it went down
    Vector2 deltaPosition{0};  // moved since the last frame
    TouchPhase phase = TouchPhase::Began;

    // Down on the screen this frame (began, moved or held still).
    bool isDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace eng
