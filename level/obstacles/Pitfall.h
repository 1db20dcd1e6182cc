#pragma once
// A trapdoor on a timer: rests shut wait_time seconds, swings 90 degrees open
// about its local x axis in time / 2, stays open down_time, swings shut in time / 2
// and is set exactly shut (unrotated in world space). The ragdoll records a hit
// object named exactly "Pitfall" as the trapdoor it may be wedged in.
#include "engine/Component.h"

class GameController;

class Pitfall : public eng::Component {
    ENG_OBJECT(Pitfall, eng::Component)

    float time = 1;       // opening plus closing, seconds
    float wait_time = 2;  // rest, shut, before each opening
    float wt = 0;         // seconds rested so far
    float down_time = 1;  // seconds open
    float t = 0;          // seconds into the current opening cycle
    eng::Ref<GameController> game;

    void Start() override;
    void Update() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
};
