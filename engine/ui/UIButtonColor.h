#pragma once
// Colour feedback for a clickable object: the target widget's colour eases to the
// hover, pressed or disabled colour and back to the colour it started with.
#include "engine/Component.h"
#include "engine/ui/UIEventReceiver.h"

namespace eng::ui {

class UIButtonColor : public Component, public UIEventReceiver {
    ENG_OBJECT(UIButtonColor, Component)

    enum class State { Normal, Hover, Pressed, Disabled };

    Ref<GameObject> tweenTarget;  // none: this object
    Color hover{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1};
    Color pressed{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    float duration = 0.2f;

    State state() const { return state_; }
    void SetState(State s, bool instant = false);
    // The colour of the normal state (the target's colour when it started).
    Color defaultColor();
    void setDefaultColor(const Color& c);

    // Enabled and its collider enabled; the setter switches the collider and shows the disabled colour.
    virtual bool isEnabled() const;
    virtual void setIsEnabled(bool on);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHover(bool over) override;
    void OnPress(bool down) override;

protected:
    GameObject* target() const;
    virtual void OnStateChanged(State s, bool instant);
    State state_ = State::Normal;

private:
    void Init();
    Color default_{1, 1, 1, 1};
    bool initDone_ = false;
};

}  // namespace eng::ui
