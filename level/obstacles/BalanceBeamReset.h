#pragma once
// The snapshot of a balance beam (BalanceBeam on its object or below): also
// clears the tilt rate.
#include "level/obstacles/Reset.h"

class BalanceBeam;

class BalanceBeamReset : public Reset {
    ENG_OBJECT(BalanceBeamReset, Reset)

    eng::Ref<BalanceBeam> b;

    void Start() override;
    void doit() override;
};
