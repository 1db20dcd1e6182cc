#pragma once
// Tweens the height of the widget on its object, in whole virtual pixels.
#include "engine/ui/UITweener.h"

namespace eng::ui {

class TweenHeight : public UITweener {
    ENG_OBJECT(TweenHeight, UITweener)

    int from = 100;
    int to = 100;

    int value() const;
    void setValue(int v);
    static TweenHeight* Begin(GameObject* go, float duration, int height);

protected:
    void OnUpdate(float f, bool) override;
};

}  // namespace eng::ui
