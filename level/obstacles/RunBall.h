#pragma once
// A rolling ball: from its first frame it rolls under physics.
#include "engine/Component.h"

class GameController;

class RunBall : public eng::Component {
    ENG_OBJECT(RunBall, eng::Component)

    eng::Ref<GameController> game;

    void Start() override;
};
