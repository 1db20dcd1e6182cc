/*
 * Blends two end points in a straight line and writes the result through setValue.
 */
#pragma once
// Tweens the object's position (local unless worldSpace).
#include "engine/ui/UITweener.h"

namespace eng::ui {

class TweenPosition : public UITweener {
    ENG_OBJECT(TweenPosition, UITweener)

    Vector3 from{0, 0, 0};
    Vector3 to{0, 0, 0};
    // Decides how from and to are read; changing it doesn't convert them.
    bool worldSpace = false;

    Vector3 value() const;
    void setValue(const Vector3& v);
    static TweenPosition* Begin(GameObject* go, float duration, const Vector3& pos, bool worldSpace = false);

protected:
    void OnUpdate(float f, bool) override { setValue(from * (1 - f) + to * f); }
};

}  // namespace eng::ui
