#pragma once
// Tweens the colour of the widget on its object.
#include "engine/ui/UITweener.h"

namespace eng::ui {

class TweenColor : public UITweener {
    ENG_OBJECT(TweenColor, UITweener)

    Color from{1, 1, 1, 1};
    Color to{1, 1, 1, 1};

    Color value() const;
    void setValue(const Color& c);
    static TweenColor* Begin(GameObject* go, float duration, const Color& color);

protected:
    void OnUpdate(float f, bool) override { setValue(Color::Lerp(from, to, f)); }
};

}  // namespace eng::ui
