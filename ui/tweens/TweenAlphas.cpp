/*
 * Turns each tween sample into one alpha and writes it to two sprite groups as complements.
 */
#include "ui/tweens/TweenAlphas.h"

ENG_REGISTER(TweenAlphas) {
    ENG_FIELD(alpha1);
    ENG_FIELD(alpha2);
    ENG_FIELD(from);
    ENG_FIELD(to);
    ENG_FIELD(alpha);
    ENG_FIELD(dur);
    ENG_PROPERTY(offset, offset, setOffset);
}

void TweenAlphas::Awake() {
    style = Style::PingPong;
    duration = dur;
}

void TweenAlphas::setOffset(float v) {
    alpha = v;
    for (auto& s : alpha1)
        if (eng::ui::UISprite* sp = s.get()) sp->setAlpha(v);
    // With v = 0.3 the first group gets 0.3 and this one 0.7.
    for (auto& s : alpha2)
        if (eng::ui::UISprite* sp = s.get()) sp->setAlpha(1 - v);
}

void TweenAlphas::OnUpdate(float f, bool) { setOffset((1 - f) * from + f * to); }
