#pragma once
// A belt: the runner standing on it is carried at `speed`. No behaviour of its own.
#include "engine/Component.h"
#include "engine/Math.h"

class ConveyerBelt : public eng::Component {
    ENG_OBJECT(ConveyerBelt, eng::Component)

    eng::Vector3 speed{0};  // units per second
};
