#pragma once
// The snapshot of a shuttle platform (movedimian on the same object): taken when the
// platform ends its own first-frame set-up, not at this component's first frame;
// the restore also puts back the platform's leg speed, wait timer and leg timer.
#include "level/obstacles/Reset.h"

class movedimian;

class MovePlatformReset : public Reset {
    ENG_OBJECT(MovePlatformReset, Reset)

    eng::Ref<movedimian> m;
    eng::Vector3 speed{0};
    float wt = 0;
    float xx = 0;  // the leg timer

    void Start() override {}
    // The capture, called by the platform.
    void set();
    void doit() override;
};
