#pragma once
// A passing car: waits wait_time at start, drives end_x units along the run (toward
// -x) at 10 units per second (or its scene speed), and is back at start on the next
// frame for the next wait. It takes no controller and runs during replays too.
#include "engine/Component.h"
#include "engine/Math.h"

class Car : public eng::Component {
    ENG_OBJECT(Car, eng::Component)

    eng::Vector3 start{0}, end{0};
    eng::Vector3 speed{0};
    float time = 1;       // seconds of the drive
    float wait_time = 0;  // seconds held at start; must be above 0, or the car never comes back
    float wt = 0;
    float end_x = 0;  // driving distance along -x
    float tt = 0;     // seconds into the drive

    void Start() override;
    void Update() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
    static void swap(eng::Vector3& a, eng::Vector3& b) { std::swap(a, b); }
};
