/*
 * Blends a factor pair and multiplies it by the size recorded in Start.
 */
#include "ui/tweens/TweenStretchRelative.h"

#include "engine/GameObject.h"

ENG_REGISTER(TweenStretchRelative) {
    ENG_FIELD(from);
    ENG_FIELD(to);
    ENG_PROPERTY(offset, offset, setOffset);
}

void TweenStretchRelative::Start() {
    stretch = gameObject()->GetComponent<eng::ui::UIStretch>();
    if (const eng::ui::UIStretch* s = stretch.get()) origRelativeSize = s->relativeSize;
}

void TweenStretchRelative::setOffset(eng::Vector2 v) {
    eng::ui::UIStretch* s = stretch.get();
    if (!s) return;
    result = v;
    // Multiplying the recorded size, not the current one, keeps samples from compounding: 0.5 at
    // factor 1.2 is 0.6 every time.
    temp = {origRelativeSize.x * v.x, origRelativeSize.y * v.y};
    s->relativeSize = temp;
}

void TweenStretchRelative::OnUpdate(float f, bool) { setOffset((1 - f) * from + f * to); }
