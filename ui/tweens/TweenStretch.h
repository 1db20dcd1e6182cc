#pragma once
// Tweens the relative size of the stretch component on its object.
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITweener.h"

class TweenStretch : public eng::ui::UITweener {
    ENG_OBJECT(TweenStretch, eng::ui::UITweener)

    eng::Vector2 from{1, 1};
    eng::Vector2 to{1, 1};
    eng::Ref<eng::ui::UIStretch> stretch;

    void Awake() override;
    eng::Vector2 offset() const;
    void setOffset(eng::Vector2 v);

protected:
    void OnUpdate(float f, bool isFinished) override;
};
