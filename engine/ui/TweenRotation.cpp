/*
 * Starts a rotation tween from the current local Euler angles.
 */
#include "engine/ui/TweenRotation.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::TweenRotation) {
    ENG_FIELD(from);
    ENG_FIELD(to);
}

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, const Vector3& eulerTo) {
    auto* t = UITweener::Begin<TweenRotation>(go, duration);
    // Each angle blends as a plain number: 350 to 10 passes through 180.
    t->from = go->transform()->localEulerAngles();
    t->to = eulerTo;
    if (duration <= 0) {
        t->Sample(1, true);
        t->setEnabled(false);
    }
    return t;
}

}  // namespace eng::ui
