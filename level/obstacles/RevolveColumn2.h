#pragma once
// A column that rests wait_time seconds, turns 90 degrees about the world x axis
// in `time` seconds (-90 to 0), rests again and turns back (0 to -90). It waits for
// the first touch.
// A snapshot restores only its transform: the timers and the direction go on.
#include "engine/Component.h"

class GameController;

class RevolveColumn2 : public eng::Component {
    ENG_OBJECT(RevolveColumn2, eng::Component)

    float t = 0;          // seconds into the current turn
    float time = 0;       // seconds one 90-degree turn takes
    float wait_time = 0;  // seconds of rest before each turn
    float wt = 0;         // seconds rested so far
    eng::Ref<GameController> game;
    int p = 1;  // direction of the next turn, +1 or -1

    void Start() override;
    void Update() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
    // The world Euler angles at t seconds into a turn in direction p.
    static eng::Vector3 Angle(int p, float t, float time);
};
