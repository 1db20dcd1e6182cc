#pragma once
// The last link of a rope, as far as the keyboard test rig (CarController) needs
// it: the rig marks when it let go. The rope's own behaviour belongs to the rope.
#include "engine/Component.h"

class EndRope : public eng::Component {
    ENG_OBJECT(EndRope, eng::Component)

    bool justrope = false;  // the rig has just let go
    float time = 0;         // engine time it let go
};
