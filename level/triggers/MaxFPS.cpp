/*
 * Enabling the component again applies the current value of maxFPS again.
 */
#include "level/triggers/MaxFPS.h"

#include "engine/Time.h"

ENG_REGISTER(MaxFPS) {
    ENG_FIELD(maxFPS);
}

void MaxFPS::OnEnable() {
    eng::Time::setTargetFrameRate(maxFPS);
    setEnabled(false);
}
