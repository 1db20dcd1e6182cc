#pragma once
// Tweens the relative offset of the anchor on its object (a page sliding in).
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UITweener.h"

class TweenAnchor : public eng::ui::UITweener {
    ENG_OBJECT(TweenAnchor, eng::ui::UITweener)

    eng::Vector2 from{0, 0};
    eng::Vector2 to{0, 0};
    eng::Ref<eng::ui::UIAnchor> anchor;

    void Awake() override;
    eng::Vector2 offset() const;
    void setOffset(eng::Vector2 v);

protected:
    void OnUpdate(float f, bool isFinished) override;
};
