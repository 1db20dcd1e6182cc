#pragma once
// The splash of the first scene: fits the logo to the screen and, half a second
// of game time later, loads "Loading".
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class StartGame : public eng::Component {
    ENG_OBJECT(StartGame, eng::Component)

    eng::Ref<eng::Transform> LogoTrans;

    // Multiplies the logo's scale by min(screen height / 720, screen width / 1280),
    // each time it is enabled.
    void OnEnable() override;
    void Start() override;
    eng::Routine DelayStartGame();
};
