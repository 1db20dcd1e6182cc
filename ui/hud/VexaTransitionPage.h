#pragma once
// The page that covers the screen right after a death: its anchor tween slides it
// in; six frames after the slide it moves out to the right and tells the level
// controller, which replays or respawns.
#include "engine/Component.h"

class GameController;
class TweenAnchor;

class VexaTransitionPage : public eng::Component {
    ENG_OBJECT(VexaTransitionPage, eng::Component)

    static constexpr int kFramesAfterSlide = 5;  // the sixth frame after the slide ends it
    static constexpr float kOutside = 1.5f;      // anchor offset x that puts the page right of the screen

    eng::Ref<TweenAnchor> tt;
    eng::Ref<GameController> game;
    int count = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
