#pragma once
// A sample button: it finds the level controller at its first frame; its click
// does nothing.
#include "engine/Component.h"
#include "engine/GameObject.h"

class GameController;

class TestButton : public eng::Component {
    ENG_OBJECT(TestButton, eng::Component)

    eng::Ref<GameController> gameController;

    void Start() override;
    void ButtonClick(eng::GameObject*) {}
};
