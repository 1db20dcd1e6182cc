/*
 * Blends the two ends by the tween's factor and writes the result to the anchor found in Awake;
 * without an anchor, reading gives zero and writing does nothing.
 */
#include "ui/tweens/TweenAnchor.h"

#include "engine/GameObject.h"

ENG_REGISTER(TweenAnchor) {
    ENG_FIELD(from);
    ENG_FIELD(to);
    ENG_PROPERTY(offset, offset, setOffset);
}

void TweenAnchor::Awake() { anchor = gameObject()->GetComponent<eng::ui::UIAnchor>(); }

eng::Vector2 TweenAnchor::offset() const {
    const eng::ui::UIAnchor* a = anchor.get();
    return a ? a->relativeOffset : eng::Vector2{0, 0};
}

void TweenAnchor::setOffset(eng::Vector2 v) {
    if (eng::ui::UIAnchor* a = anchor.get()) a->relativeOffset = v;
}

void TweenAnchor::OnUpdate(float f, bool) { setOffset((1 - f) * from + f * to); }
