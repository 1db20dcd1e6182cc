#pragma once
// Runs around the closed path through the corner points pp at one side per
// cost_time seconds, from the last point back to the first. Still while a replay plays.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class GameController;

class Circlemove : public eng::Component {
    ENG_OBJECT(Circlemove, eng::Component)

    float time = 0;  // position on the path's clock, seconds
    std::vector<eng::Vector3> pp;
    float cost_time = 0;  // seconds per side
    eng::Ref<GameController> game;

    void Start() override;
    void Update() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
    // The point of the path at `time` seconds (wrapped into one cycle).
    eng::Vector3 At(float time) const;
};
