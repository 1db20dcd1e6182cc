#pragma once
// Tweens the relative size of the stretch component on its object as factors of
// its size at the first frame; samples before that write nothing.
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITweener.h"

class TweenStretchRelative : public eng::ui::UITweener {
    ENG_OBJECT(TweenStretchRelative, eng::ui::UITweener)

    eng::Vector2 from{1, 1};
    eng::Vector2 to{1, 1};
    eng::Ref<eng::ui::UIStretch> stretch;
    eng::Vector2 origRelativeSize{1, 1};
    eng::Vector2 result{0, 0};
    eng::Vector2 temp{0, 0};

    void Start() override;
    eng::Vector2 offset() const { return result; }
    void setOffset(eng::Vector2 v);

protected:
    void OnUpdate(float f, bool isFinished) override;
};
