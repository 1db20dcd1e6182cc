/*
 * Eases the target's scale on hover and press, through ScaleTo, which multiplies a base scale
 * captured once by Start.
 */
#include "engine/ui/UIButtonScale.h"

#include "engine/GameObject.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIButtonScale) {
    ENG_FIELD(tweenTarget);
    ENG_FIELD(hover);
    ENG_FIELD(pressed);
    ENG_FIELD(duration);
    ENG_FIELD(choose);
}

Transform* UIButtonScale::target() const { return tweenTarget ? tweenTarget.get() : transform(); }

void UIButtonScale::Start() {
    // ScaleTo also calls this, so an event before the normal start still captures the untouched
    // scale.
    if (started_) return;
    started_ = true;
    scale_ = target()->localScale();
    if (GameObject* c = choose.get()) c->SetActive(false);
}

void UIButtonScale::OnEnable() {
    // Before the first start there is no captured scale to return to.
    if (started_) ScaleTo({1, 1, 1});
}

void UIButtonScale::OnDisable() {
    if (!started_) return;
    if (auto* t = target()->gameObject()->GetComponent<TweenScale>()) {
        t->setEnabled(false);
        target()->setLocalScale(scale_);
    }
}

void UIButtonScale::ScaleTo(const Vector3& f) {
    Start();
    // The factor applies to the base, not the current scale, so repeated events don't add up: base
    // 2 with hover 1.1 gives 2.2 each time.
    TweenScale::Begin(target()->gameObject(), duration, scale_ * f);
}

void UIButtonScale::OnPress(bool down) {
    if (!enabled()) return;
    if (down) {
        ScaleTo(pressed);
        return;
    }
    auto* sys = UiSystem::Get();
    bool over = sys && sys->events().hoveredObject() == gameObject();
    ScaleTo(over ? hover : Vector3{1, 1, 1});
}

void UIButtonScale::OnHover(bool over) {
    if (enabled()) ScaleTo(over ? hover : Vector3{1, 1, 1});
}

}  // namespace eng::ui
