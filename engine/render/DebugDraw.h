#pragma once
// Lines for debugging, drawn by every camera: for one frame, or for `duration`
// seconds. Headless runs keep and drop them the same way and draw nothing.
#include <vector>

#include "engine/Math.h"

namespace eng {

class DebugDraw {
public:
    struct Line {
        Vector3 start, end;
        Color color;
        float until;  // game time after which it goes; below 0: after this frame
    };

    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = {1, 1, 1, 1}, float duration = 0.0f);
    static const std::vector<Line>& lines();
    // After a frame is drawn: one-frame lines go, timed ones when their time is up.
    static void EndFrame(float now);
    static void Clear();
};

}  // namespace eng
