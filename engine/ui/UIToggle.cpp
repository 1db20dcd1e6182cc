/*
 * Keeps an on/off value and makes toggles of the same nonzero group exclude one another. Clicks,
 * setValue and Start all lead to Set, which finds the others through a shared list of enabled
 * toggles, so a disabled one is neither found nor turned off.
 */
#include "engine/ui/UIToggle.h"

#include "engine/GameObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIWidget.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIToggle) {
    ENG_FIELD(group);
    ENG_FIELD(activeSprite);
    ENG_FIELD(startsActive);
    ENG_FIELD(optionCanBeNone);
    ENG_FIELD(instantTween);
}

namespace {
UIToggle* g_currentToggle = nullptr;
std::vector<Ref<UIToggle>>& toggles() {
    static std::vector<Ref<UIToggle>> list;
    return list;
}
}  // namespace

UIToggle* UIToggle::current() {
    return g_currentToggle;
}

UIToggle* UIToggle::GetActiveToggle(int group) {
    for (auto& r : toggles())
        if (UIToggle* t = r.get(); t && t->group == group && t->value_) return t;
    return nullptr;
}

void UIToggle::Awake() { value_ = startsActive; }

void UIToggle::OnEnable() { toggles().emplace_back(this); }
void UIToggle::OnDisable() {
    std::erase_if(toggles(), [this](const Ref<UIToggle>& r) { return !r || r.get() == this; });
}

void UIToggle::Start() {
    started_ = true;
    if (UIWidget* w = activeSprite.get()) w->color.a = value_ ? 1.0f : 0.0f;
    // The value is already set, so this only turns off the others in the group: of several that
    // start active, the last to start stays on.
    if (value_ && group != 0) Set(true, false);
}

void UIToggle::setValue(bool on) { Set(on, true); }

void UIToggle::OnClick() {
    if (!enabled()) return;
    if (value_ && group != 0 && !optionCanBeNone) return;  // radio: clicking the chosen one keeps it
    setValue(!value_);
}

void UIToggle::Set(bool on, bool notify) {
    if (on && group != 0) {
        // Walks a copy, because the onChange handlers called here may enable or disable toggles
        // and so alter the list.
        for (auto& r : std::vector<Ref<UIToggle>>(toggles())) {
            UIToggle* t = r.get();
            if (t && t != this && t->group == group && t->value_) t->Set(false, true);
        }
    }
    if (value_ == on && started_) return;
    value_ = on;
    if (UIWidget* w = activeSprite.get()) {
        float a = on ? 1.0f : 0.0f;
        if (instantTween || !started_) w->color.a = a;
        else TweenAlpha::Begin(w->gameObject(), 0.15f, a);
    }
    if (notify) {
        // Restores the previous toggle afterwards, so current() stays right when a handler changes
        // another toggle.
        UIToggle* saved = g_currentToggle;
        g_currentToggle = this;
        onChange();
        g_currentToggle = saved;
    }
}

}  // namespace eng::ui
