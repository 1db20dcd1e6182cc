#pragma once
// The page shown when play resumes after a death: when its alpha tween has run,
// the level controller takes the game back (the clock runs again while lives
// remain).
#include "engine/Component.h"

class GameController;
namespace eng::ui {
class UITweener;
}

class VexaBackPage : public eng::Component {
    ENG_OBJECT(VexaBackPage, eng::Component)

    eng::Ref<eng::ui::UITweener> tt;
    eng::Ref<GameController> game;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
