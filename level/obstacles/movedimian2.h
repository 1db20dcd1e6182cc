#pragma once
// An out-and-back mover: rests wait_time at home, goes out by end - start in `time`
// seconds, holds stay_time, comes back in `time` and snaps home along the axes it
// moves on. Still while a replay plays. Pounding blocks and pulled cubes configure it.
#include "engine/Component.h"
#include "engine/Math.h"

class GameController;

class movedimian2 : public eng::Component {
    ENG_OBJECT(movedimian2, eng::Component)

    eng::Vector3 start{0}, end{0};  // the outward leg is end - start
    eng::Vector3 speed{0};          // (end - start) / time
    float time = 1;                 // seconds of each leg
    float wait_time = 0;            // seconds of rest at home
    float wt = 0;                   // seconds rested so far
    float t = 0;                    // seconds into the current cycle
    eng::Vector3 tt{0};             // home, the world position at the first frame
    eng::Ref<GameController> game;
    float stay_time = 0;  // seconds held at the far point

    void Start() override;
    void Update() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
    void InitSpeed() { speed = (end - start) / time; }
    static void swap(eng::Vector3& a, eng::Vector3& b) { std::swap(a, b); }
};
