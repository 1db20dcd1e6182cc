#pragma once
// The snapshot of a swing (SO_Ball on its object or below): also puts back the
// swing's direction, which with the transform fully restarts the swing.
#include "level/obstacles/Reset.h"

class SO_Ball;

class So_BallReset : public Reset {
    ENG_OBJECT(So_BallReset, Reset)

    eng::Ref<SO_Ball> b;
    bool zuo = false;

    void Start() override;
    void doit() override;
};
