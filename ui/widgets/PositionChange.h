#pragma once
// Keeps the widget on its object hidden for its first two frames after the first
// enabling, while its layout settles; later enablings show it at once.
#include "engine/Component.h"

class PositionChange : public eng::Component {
    ENG_OBJECT(PositionChange, eng::Component)

    int count = 0;  // frames counted, never reset

    void OnEnable() override;
    void Update() override;
};
