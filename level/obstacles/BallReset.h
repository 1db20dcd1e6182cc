#pragma once
// The snapshot of hanging balls: the restore also turns gravity off and stops every
// captured body (kinematic ones too), so the balls hang until released again.
#include "level/obstacles/Reset.h"

class BallReset : public Reset {
    ENG_OBJECT(BallReset, Reset)

    void doit() override;
};
