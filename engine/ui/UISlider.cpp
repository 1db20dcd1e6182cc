#include "engine/ui/UISlider.h"

#include "engine/GameObject.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIEventSystem.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UISlider) { ENG_FIELD(clicked); }

namespace {
Vector2 touchPos() {
    TouchState* t = UIEventSystem::currentTouch();
    return t ? t->position : Vector2{0, 0};
}
bool controller() { return UIEventSystem::currentScheme == ControlScheme::Controller; }
}  // namespace

void UISlider::Start() {
    UIProgressBar::Start();
    // The thumb takes touches of its own when it has a collider.
    if (thumb && thumb->gameObject() != gameObject()) {
        Ref<UISlider> self(this);
        auto* l = UIEventListener::Get(thumb->gameObject());
        l->onPress.Add([self](GameObject*, bool p) {
            if (UISlider* s = self.get()) s->OnPressForeground(p);
        });
        l->onDrag.Add([self](GameObject*, Vector2 d) {
            if (UISlider* s = self.get()) s->OnDragForeground(d);
        });
    }
}

void UISlider::OnPressBackground(bool pressed) {
    if (controller()) return;
    clicked = true;
    setValue(ScreenToValue(touchPos()));
    if (!pressed) onDragFinished();
}

void UISlider::OnDragBackground(Vector2) {
    if (controller()) return;
    clicked = true;
    setValue(ScreenToValue(touchPos()));
}

void UISlider::OnPressForeground(bool pressed) {
    if (controller()) return;
    clicked = true;
    if (pressed) {
        offset_ = value_ - ScreenToValue(touchPos());
    } else {
        onDragFinished();
    }
}

// The flag follows the move here, so a reader that sees it also sees the new value.
void UISlider::OnDragForeground(Vector2) {
    if (controller()) return;
    setValue(offset_ + ScreenToValue(touchPos()));
    clicked = true;
}

}  // namespace eng::ui
