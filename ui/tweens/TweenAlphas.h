#pragma once
// A cross-fade between two groups of sprites: alpha1 takes the value, alpha2 one
// minus it. Set up at creation to play back and forth over `dur` seconds.
#include <vector>

#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"

class TweenAlphas : public eng::ui::UITweener {
    ENG_OBJECT(TweenAlphas, eng::ui::UITweener)

    std::vector<eng::Ref<eng::ui::UISprite>> alpha1;
    std::vector<eng::Ref<eng::ui::UISprite>> alpha2;
    float from = 1;
    float to = 0;
    float alpha = 0;  // the current value
    float dur = 0.9f;

    void Awake() override;
    float offset() const { return alpha; }
    void setOffset(float v);

protected:
    void OnUpdate(float f, bool isFinished) override;
};
