#pragma once
// Tweens the width of the widget on its object, in whole virtual pixels.
#include "engine/ui/UITweener.h"

namespace eng::ui {

class TweenWidth : public UITweener {
    ENG_OBJECT(TweenWidth, UITweener)

    int from = 100;
    int to = 100;

    int value() const;
    void setValue(int v);
    static TweenWidth* Begin(GameObject* go, float duration, int width);

protected:
    void OnUpdate(float f, bool) override;
};

}  // namespace eng::ui
