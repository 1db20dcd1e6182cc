/*
 * Blends iterations and spread for each sample and writes them to the effect found in Awake.
 */
#include "ui/tweens/TweenBlurEffect.h"

#include "engine/GameObject.h"

ENG_REGISTER(TweenBlurEffect) {
    ENG_FIELD(fromIterations);
    ENG_FIELD(toIterations);
    ENG_FIELD(fromBlurSpread);
    ENG_FIELD(toBlurSpread);
}

void TweenBlurEffect::Awake() { blurEffect = gameObject()->GetComponent<eng::BlurEffect>(); }

void TweenBlurEffect::setIterations(int v) {
    if (eng::BlurEffect* b = blurEffect.get()) b->iterations = v;
}

void TweenBlurEffect::setBlurSpread(float v) {
    if (eng::BlurEffect* b = blurEffect.get()) b->blurSpread = v;
}

void TweenBlurEffect::OnUpdate(float f, bool isFinished) {
    eng::BlurEffect* b = blurEffect.get();
    if (!b) return;
    // Nothing in this class switches the effect on again, so a replay needs it enabled elsewhere.
    if (isFinished) b->setEnabled(false);
    // From 0 to 3, a factor of 0.5 gives 1.5, cut to 1 iteration.
    float it = (1 - f) * static_cast<float>(fromIterations) + f * static_cast<float>(toIterations);
    setIterations(static_cast<int>(it));
    setBlurSpread((1 - f) * fromBlurSpread + f * toBlurSpread);
}
