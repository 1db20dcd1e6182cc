#include "engine/ui/UISlider.h"

#include "engine/GameObject.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIEventSystem.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UISlider) {}

namespace {
Vector2 touchPos() {
    TouchState* t = UIEventSystem::currentTouch();
    return t ? t->position : Vector2{0, 0};
}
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
    setValue(ScreenToValue(touchPos()));
    if (!pressed) onDragFinished();
}

void UISlider::OnDragBackground(Vector2) { setValue(ScreenToValue(touchPos())); }

void UISlider::OnPressForeground(bool pressed) {
    if (pressed) {
        offset_ = value_ - ScreenToValue(touchPos());
    } else {
        onDragFinished();
    }
}

void UISlider::OnDragForeground(Vector2) { setValue(offset_ + ScreenToValue(touchPos())); }

}  // namespace eng::ui
