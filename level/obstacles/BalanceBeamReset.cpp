/*
 * Finds the beam and captures the snapshot at start, then clears the beam's rate after the base
 * restore.
 */
#include "level/obstacles/BalanceBeamReset.h"

#include "level/obstacles/BalanceBeam.h"

ENG_REGISTER(BalanceBeamReset) {
    ENG_FIELD(b);
}

void BalanceBeamReset::Start() {
    b = FindObstacle<BalanceBeam>();
    Capture();
}

void BalanceBeamReset::doit() {
    Reset::doit();
    if (b) b->t = 0;
}
