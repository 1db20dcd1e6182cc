/*
 * Starts a scale tween from the object's present local scale.
 */
#include "engine/ui/TweenScale.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::TweenScale) {
    ENG_FIELD(from);
    ENG_FIELD(to);
}

TweenScale* TweenScale::Begin(GameObject* go, float duration, const Vector3& scale) {
    auto* t = UITweener::Begin<TweenScale>(go, duration);
    t->from = go->transform()->localScale();
    t->to = scale;
    // Without a duration, the end is sampled now and the tween switched off.
    if (duration <= 0) {
        t->Sample(1, true);
        t->setEnabled(false);
    }
    return t;
}

}  // namespace eng::ui
