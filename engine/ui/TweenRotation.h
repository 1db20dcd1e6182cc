#pragma once
// Tweens the object's local rotation between two sets of Euler angles (degrees).
#include "engine/ui/UITweener.h"

namespace eng::ui {

class TweenRotation : public UITweener {
    ENG_OBJECT(TweenRotation, UITweener)

    Vector3 from{0, 0, 0};
    Vector3 to{0, 0, 0};

    static TweenRotation* Begin(GameObject* go, float duration, const Vector3& eulerTo);

protected:
    void OnUpdate(float f, bool) override { transform()->setLocalEulerAngles(from * (1 - f) + to * f); }
};

}  // namespace eng::ui
