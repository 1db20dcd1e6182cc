/*
 * Layers sprite swaps and click callbacks over the colour feedback; the base class's SetState
 * reaches OnStateChanged here, which starts the colour change before choosing a sprite.
 */
#include "engine/ui/UIButton.h"

#include "engine/GameObject.h"
#include "engine/ui/UISprite.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIButton) {
    ENG_FIELD(normalSprite);
    ENG_FIELD(hoverSprite);
    ENG_FIELD(pressedSprite);
    ENG_FIELD(disabledSprite);
}

namespace {
UIButton* g_current = nullptr;
}

UIButton* UIButton::current() { return g_current; }

void UIButton::Start() {
    // Taken before the base Start, which may enter Disabled at once and swap the sprite.
    if (normalSprite.empty())
        if (auto* s = target() ? target()->GetComponent<UISprite>() : nullptr) normalSprite = s->spriteName();
    UIButtonColor::Start();
}

void UIButton::OnClick() {
    if (!isEnabled()) return;
    // Saving the previous button keeps current() right when a callback clicks another button.
    UIButton* saved = g_current;
    g_current = this;
    onClick();
    g_current = saved;
}

void UIButton::OnStateChanged(State s, bool instant) {
    UIButtonColor::OnStateChanged(s, instant);
    auto* sprite = target() ? target()->GetComponent<UISprite>() : nullptr;
    if (!sprite) return;
    // A state without its own sprite falls back to normalSprite, undoing an earlier swap.
    const std::string& name = s == State::Hover ? hoverSprite : s == State::Pressed ? pressedSprite : s == State::Disabled ? disabledSprite : normalSprite;
    if (!name.empty()) sprite->setSpriteName(name);
    else if (!normalSprite.empty()) sprite->setSpriteName(normalSprite);
}

}  // namespace eng::ui
