#pragma once
// A respawn marker: touching it makes it the runner's checkpoint. It registers
// with the level's checkpoint manager at its first frame.
#include "engine/Component.h"
#include "engine/Transform.h"

class GameController;

class CheckPoint : public eng::Component {
    ENG_OBJECT(CheckPoint, eng::Component)

    eng::Ref<GameController> game;
    eng::Ref<eng::Transform> next;  // the following checkpoint, set by the sort

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
