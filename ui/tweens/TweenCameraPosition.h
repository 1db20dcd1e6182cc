#pragma once
// Moves its object's camera in units of the object's box collider size, sign
// inverted: a value of (1, 0, z) puts the camera one collider width to the left.
// The camera's own z is kept.
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UITweener.h"

class TweenCameraPosition : public eng::ui::UITweener {
    ENG_OBJECT(TweenCameraPosition, eng::ui::UITweener)

    eng::Ref<eng::Camera> mCamera;
    eng::Ref<eng::BoxCollider> mBoxCollider;
    eng::Vector3 from{0, 0, 0};
    eng::Vector3 to{0, 0, 0};

    void Awake() override;
    eng::Vector3 offset() const;
    void setOffset(eng::Vector3 v);

protected:
    void OnUpdate(float f, bool isFinished) override;
};
