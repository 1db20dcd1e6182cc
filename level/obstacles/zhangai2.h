#pragma once
// A spinning obstacle: its world Euler angles grow by `speed` turns per second.
#include "engine/Component.h"
#include "engine/Math.h"

class GameController;

class zhangai2 : public eng::Component {
    ENG_OBJECT(zhangai2, eng::Component)

    eng::Vector3 speed{0};  // turns per second about x, y and z
    eng::Ref<GameController> game;

    void Start() override;
    void Update() override;
};
