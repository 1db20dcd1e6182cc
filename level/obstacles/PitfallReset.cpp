/*
 * Pairs the pose snapshot with the trapdoor's timers.
 */
#include "level/obstacles/PitfallReset.h"

#include "level/obstacles/Pitfall.h"

ENG_REGISTER(PitfallReset) {
    ENG_FIELD(b);
    ENG_FIELD(wt);
}

void PitfallReset::Start() {
    b = FindObstacle<Pitfall>();
    if (b) wt = b->wt;
    Capture();
}

void PitfallReset::doit() {
    Reset::doit();
    if (!b) return;
    b->wt = wt;
    // The cycle time is zeroed rather than saved, so opening starts afresh.
    b->t = 0;
}
