#pragma once
// What the gesture recognizer tells its listeners about one finger.
#include "engine/Math.h"

namespace eng {

struct FingerEvent {
    int finger = 0;            // the touch's finger index
    Vector2 startPosition{0};  // pixels, y up: where it went down
    Vector2 position{0};       // where it is now
    Vector2 delta{0};          // moved since the last frame
};

}  // namespace eng
