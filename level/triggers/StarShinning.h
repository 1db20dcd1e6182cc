#pragma once
// A spinner that faces the follow camera: it takes the camera's pitch and turns
// about its own z by `speed` degrees per second.
#include "engine/Component.h"

class GameController;

class StarShinning : public eng::Component {
    ENG_OBJECT(StarShinning, eng::Component)

    eng::Ref<GameController> game;
    float speed = 0;  // degrees per second

    void Awake() override;
    void Update() override;
};
