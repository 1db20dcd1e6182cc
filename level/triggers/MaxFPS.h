#pragma once
// Sets the engine's target frame rate when enabled, then switches itself off.
#include "engine/Component.h"

class MaxFPS : public eng::Component {
    ENG_OBJECT(MaxFPS, eng::Component)

    int maxFPS = 60;

    void OnEnable() override;
};
