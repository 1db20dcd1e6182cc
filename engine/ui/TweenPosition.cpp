/*
 * Starts position tweens and routes their reads and writes to the same space, world or local.
 */
#include "engine/ui/TweenPosition.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::TweenPosition) {
    ENG_FIELD(from);
    ENG_FIELD(to);
    ENG_FIELD(worldSpace);
}

Vector3 TweenPosition::value() const { return worldSpace ? transform()->position() : transform()->localPosition(); }

void TweenPosition::setValue(const Vector3& v) {
    if (worldSpace) transform()->setPosition(v);
    else transform()->setLocalPosition(v);
}

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, const Vector3& pos, bool world) {
    auto* t = UITweener::Begin<TweenPosition>(go, duration);
    // Must be set before value() is read, or from would be taken in the space of an earlier tween.
    t->worldSpace = world;
    t->from = t->value();
    t->to = pos;
    if (duration <= 0) {
        t->Sample(1, true);
        t->setEnabled(false);
    }
    return t;
}

}  // namespace eng::ui
