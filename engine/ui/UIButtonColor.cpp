/*
 * Turns hover, press and enable events into a state and tweens the target widget's colour to
 * match. Events go through SetState, which first makes sure the starting colour is captured, then
 * stores the state and calls the virtual OnStateChanged, where derived classes add their own
 * feedback.
 */
#include "engine/ui/UIButtonColor.h"

#include "engine/GameObject.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIButtonColor) {
    ENG_FIELD(tweenTarget);
    ENG_FIELD(hover);
    ENG_FIELD(pressed);
    ENG_FIELD(disabledColor);
    ENG_FIELD(duration);
}

GameObject* UIButtonColor::target() const { return tweenTarget ? tweenTarget.get() : gameObject(); }

void UIButtonColor::Init() {
    // Reads the widget once only: a later read could take a hover or pressed colour for the
    // default. Without a widget the default stays white.
    if (initDone_) return;
    initDone_ = true;
    if (auto* w = target() ? target()->GetComponent<UIWidget>() : nullptr) default_ = w->color;
}

Color UIButtonColor::defaultColor() {
    Init();
    return default_;
}

void UIButtonColor::setDefaultColor(const Color& c) {
    Init();
    default_ = c;
}

void UIButtonColor::Start() {
    Init();
    if (!isEnabled()) SetState(State::Disabled, true);
}

void UIButtonColor::OnEnable() {
    Init();
    // Back from hidden: a pointer that left meanwhile must not keep the hover colour.
    if (state_ != State::Disabled) SetState(State::Normal, true);
}

void UIButtonColor::OnDisable() {
    if (initDone_ && state_ != State::Disabled) SetState(State::Normal, true);
}

bool UIButtonColor::isEnabled() const {
    if (!enabled()) return false;
    auto* c = gameObject()->GetComponent<UICollider>();
    return c && c->enabled();
}

void UIButtonColor::setIsEnabled(bool on) {
    if (auto* c = gameObject()->GetComponent<UICollider>()) c->setEnabled(on);
    SetState(on ? State::Normal : State::Disabled, false);
}

void UIButtonColor::OnHover(bool over) {
    if (!isEnabled()) return;
    SetState(over ? State::Hover : State::Normal);
}

void UIButtonColor::OnPress(bool down) {
    if (!isEnabled()) return;
    if (down) {
        SetState(State::Pressed);
        return;
    }
    // After a release the pointer may still be over this object, so the state returns to Hover
    // there and to Normal elsewhere.
    auto* sys = UiSystem::Get();
    bool hovered = sys && sys->events().hoveredObject() == gameObject();
    SetState(hovered ? State::Hover : State::Normal);
}

void UIButtonColor::SetState(State s, bool instant) {
    Init();
    state_ = s;
    OnStateChanged(s, instant);
}

void UIButtonColor::OnStateChanged(State s, bool instant) {
    GameObject* t = target();
    if (!t || !t->GetComponent<UIWidget>()) return;
    Color c = s == State::Hover ? hover : s == State::Pressed ? pressed : s == State::Disabled ? disabledColor : default_;
    TweenColor* tc = TweenColor::Begin(t, instant ? 0 : duration, c);
    // Both ends get the final colour and the tween is sampled at its end, so the colour applies
    // now; disabling it then stops further updates.
    if (instant && tc) {
        tc->from = tc->to = c;
        tc->Sample(1, true);
        tc->setEnabled(false);
    }
}

}  // namespace eng::ui
