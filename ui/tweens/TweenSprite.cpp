/*
 * Picks one of two sprite names from each sample's factor and finish flag.
 */
#include "ui/tweens/TweenSprite.h"

ENG_REGISTER(TweenSprite) {
    ENG_FIELD(target);
    ENG_FIELD(from);
    ENG_FIELD(to);
}

void TweenSprite::OnUpdate(float f, bool isFinished) {
    if (eng::ui::UISprite* s = target.get()) s->setSpriteName(!isFinished && f < 0.5f ? from : to);
}
