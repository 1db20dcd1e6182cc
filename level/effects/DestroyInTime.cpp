/*
 * Counts its own updates to time the destruction; the timed routine is a separate path.
 */
#include "level/effects/DestroyInTime.h"

#include "engine/GameObject.h"

ENG_REGISTER(DestroyInTime) { ENG_FIELD(time); }

void DestroyInTime::Update() {
    // Testing for equality requests the destruction only once.
    if (++count == kFrames) eng::Destroy(gameObject());
}

eng::Routine DestroyInTime::DelayGoto() {
    co_yield eng::WaitSeconds{time};
    eng::Destroy(gameObject());
}
