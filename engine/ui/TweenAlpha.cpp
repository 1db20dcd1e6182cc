/*
 * Reads and writes alpha through the object's UIRect; without one, reads give 0 and writes do
 * nothing.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/ui/UIRect.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::TweenAlpha) {
    ENG_FIELD(from);
    ENG_FIELD(to);
}

float TweenAlpha::value() const {
    auto* r = gameObject()->GetComponent<UIRect>();
    return r ? r->alpha() : 0;
}

void TweenAlpha::setValue(float a) {
    if (auto* r = gameObject()->GetComponent<UIRect>()) r->setAlpha(a);
}

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
    auto* t = UITweener::Begin<TweenAlpha>(go, duration);
    // Starting from the current alpha avoids a jump when a fade is interrupted halfway.
    t->from = t->value();
    t->to = alpha;
    if (duration <= 0) {
        t->Sample(1, true);
        t->setEnabled(false);
    }
    return t;
}

}  // namespace eng::ui
