#pragma once
// Draws its object's axes as debug lines: right red, up green, forward blue.
#include "engine/Component.h"

class CameraDebug : public eng::Component {
    ENG_OBJECT(CameraDebug, eng::Component)

    void Update() override;
};
