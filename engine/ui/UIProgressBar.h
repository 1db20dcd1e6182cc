#pragma once
// A value from 0 to 1 shown by a foreground widget over a background: a filled
// sprite fills, any other widget is sized to the share of the background; an
// optional thumb sits at the value. numberOfSteps > 1 snaps the value to as many
// evenly spaced stops. Sliders and scroll bars derive from it.
#include "engine/Component.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/UIEventReceiver.h"

namespace eng::ui {

class UIWidget;

class UIProgressBar : public Component, public UIEventReceiver {
    ENG_OBJECT(UIProgressBar, Component)

    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<UIWidget> foregroundWidget;
    Ref<UIWidget> backgroundWidget;  // none: the widget on this object
    Ref<Transform> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;

    float value() const;
    // Clamped and snapped; raises onChange when it changes.
    void setValue(float v);
    Delegate<> onChange;
    // The bar whose onChange is being raised.
    static UIProgressBar* current();

    bool isHorizontal() const { return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft; }
    bool isInverted() const { return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom; }
    // The value a screen point stands for along the background.
    float ScreenToValue(Vector2 screen) const;
    // Redraws the foreground and thumb for the current value.
    virtual void ForceUpdate();

    void Start() override;

protected:
    UIWidget* background() const;
    // Raised changes go through here so subclasses can add to them.
    virtual void OnValueChanged() {}
    float value_ = 1;
    int foregroundFullWidth_ = 0, foregroundFullHeight_ = 0;
};

}  // namespace eng::ui
