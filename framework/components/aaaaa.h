#pragma once
// Sets its object's position to itself at every physics step; no visible effect.
#include "engine/Component.h"

class aaaaa : public eng::Component {
    ENG_OBJECT(aaaaa, eng::Component)

    void FixedUpdate() override;
};
