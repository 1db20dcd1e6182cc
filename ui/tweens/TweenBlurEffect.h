#pragma once
// Tweens the blur effect of its object's camera: iterations (truncated toward
// zero) and spread. The finishing sample switches the effect off, then still
// writes both values.
#include "engine/render/BlurEffect.h"
#include "engine/ui/UITweener.h"

class TweenBlurEffect : public eng::ui::UITweener {
    ENG_OBJECT(TweenBlurEffect, eng::ui::UITweener)

    int fromIterations = 0;
    int toIterations = 0;
    float fromBlurSpread = 0;
    float toBlurSpread = 0;
    eng::Ref<eng::BlurEffect> blurEffect;

    void Awake() override;
    void setIterations(int v);
    void setBlurSpread(float v);

protected:
    void OnUpdate(float f, bool isFinished) override;
};
