#pragma once
// Sliding ground: records its world position every frame, so the runner standing on
// it can follow the displacement made since.
#include "engine/Component.h"
#include "engine/Math.h"

class Slide : public eng::Component {
    ENG_OBJECT(Slide, eng::Component)

    eng::Vector3 position{0};

    void Update() override;
};
