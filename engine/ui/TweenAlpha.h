#pragma once
// Tweens the alpha of the widget or panel on its object (which fades what lies
// under it as well).
#include "engine/ui/UITweener.h"

namespace eng::ui {

class UIRect;

class TweenAlpha : public UITweener {
    ENG_OBJECT(TweenAlpha, UITweener)

    float from = 1;
    float to = 1;

    float value() const;
    void setValue(float a);
    static TweenAlpha* Begin(GameObject* go, float duration, float alpha);

protected:
    void OnUpdate(float f, bool) override { setValue(from * (1 - f) + to * f); }
};

}  // namespace eng::ui
