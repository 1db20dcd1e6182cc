/*
 * Blends local scale axis by axis between two stored ends.
 */
#pragma once
// Tweens the object's local scale.
#include "engine/ui/UITweener.h"

namespace eng::ui {

class TweenScale : public UITweener {
    ENG_OBJECT(TweenScale, UITweener)

    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};

    static TweenScale* Begin(GameObject* go, float duration, const Vector3& scale);

protected:
    // At f = 0.25, a scale from 1 to 3 gives 1.5.
    void OnUpdate(float f, bool) override { transform()->setLocalScale(from * (1 - f) + to * f); }
};

}  // namespace eng::ui
