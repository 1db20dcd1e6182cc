#pragma once
// Plays its object's relative stretch tween while the button is held: from `from`
// to `to` on press, back on release.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UIEventReceiver.h"

class TweenStretchRelative;

class ButtonTweenStretchRelative : public eng::Component, public eng::ui::UIEventReceiver {
    ENG_OBJECT(ButtonTweenStretchRelative, eng::Component)

    eng::Ref<TweenStretchRelative> tween;
    eng::Vector2 from{1, 1};
    eng::Vector2 to{1, 1};

    void Awake() override;
    void OnPress(bool pressed) override;
};
