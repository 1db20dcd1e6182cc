#pragma once
// The finish trigger. At its first frame it gives the level controller its point
// (where the runner stands at the win); the runner's contact wins the level and
// switches the trigger off until a restart re-arms it (Winreset).
#include "engine/Component.h"

class GameController;

class Win : public eng::Component {
    ENG_OBJECT(Win, eng::Component)

    eng::Ref<GameController> gamecontroller;

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
