#pragma once
// The black fade after a low-tier death: from opaque to clear over one second of
// game time, then the level controller's clock runs again.
#include "engine/Component.h"
#include "engine/ui/UIWidget.h"

class GameController;

class FadeOut : public eng::Component {
    ENG_OBJECT(FadeOut, eng::Component)

    eng::Ref<eng::ui::UIWidget> w;
    float count = 0;  // seconds since enabled
    eng::Ref<GameController> game;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
