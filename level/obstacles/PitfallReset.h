#pragma once
// The snapshot of a trapdoor (Pitfall on its object or below): also puts back
// its rest timer and restarts its opening cycle.
#include "level/obstacles/Reset.h"

class Pitfall;

class PitfallReset : public Reset {
    ENG_OBJECT(PitfallReset, Reset)

    eng::Ref<Pitfall> b;
    float wt = 0;

    void Start() override;
    void doit() override;
};
