/*
 * Blends the two sizes by the tween's factor and writes the result straight to the stretch found
 * in Awake, replacing its size; without one, writes do nothing.
 */
#include "ui/tweens/TweenStretch.h"

#include "engine/GameObject.h"

ENG_REGISTER(TweenStretch) {
    ENG_FIELD(from);
    ENG_FIELD(to);
    ENG_PROPERTY(offset, offset, setOffset);
}

void TweenStretch::Awake() { stretch = gameObject()->GetComponent<eng::ui::UIStretch>(); }

eng::Vector2 TweenStretch::offset() const {
    const eng::ui::UIStretch* s = stretch.get();
    return s ? s->relativeSize : eng::Vector2{0, 0};
}

void TweenStretch::setOffset(eng::Vector2 v) {
    if (eng::ui::UIStretch* s = stretch.get()) s->relativeSize = v;
}

void TweenStretch::OnUpdate(float f, bool) { setOffset((1 - f) * from + f * to); }
