#pragma once
// A shuttle platform: moves at `speed` for `time` seconds, rests wait_time at the
// end it reached, and comes back with the speed reversed. Levels run toward -x, so
// a run of end_x units ends at start - (end_x, 0, 0); end_y adds a vertical leg
// (lifts). It moves after every frame, once play has begun, and stands still while
// a replay plays. The runner rides it by reading speed, wt and wait_time. Its
// snapshot (MovePlatformReset beside it) is taken when the first-frame set-up ends.
#include "engine/Component.h"
#include "engine/Math.h"

class GameController;

class movedimian : public eng::Component {
    ENG_OBJECT(movedimian, eng::Component)

    eng::Vector3 start{0}, end{0};  // world end points; zero = worked out at the first frame
    eng::Vector3 speed{0};          // velocity of the current leg
    float time = 1;                 // seconds per leg
    float wait_time = 0;            // seconds of rest at each end
    float wt = 0;                   // seconds rested so far
    float end_x = 0;                // length of the run along -x; 0 = none
    float end_y = 0;                // vertical travel added to the end point
    float tt = 0;                   // seconds into the current leg
    eng::Ref<GameController> game;
    bool big = false;  // the first leg starts 2 units from start

    void Start() override;
    void LateUpdate() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
    // True while it moves (rather than rests).
    bool moving() const { return wt >= wait_time; }
    static void swap(eng::Vector3& a, eng::Vector3& b);

private:
    void PlaceOnNearerEnd();
};
