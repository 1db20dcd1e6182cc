#pragma once
// A spinning obstacle: turns `speed` turns per second about each of its local axes.
#include "engine/Component.h"
#include "engine/Math.h"

class GameController;

class zhangai : public eng::Component {
    ENG_OBJECT(zhangai, eng::Component)

    eng::Vector3 speed{0};  // turns per second about x, y and z
    eng::Ref<GameController> game;

    void Start() override;
    void Update() override;
};
