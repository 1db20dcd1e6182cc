#pragma once
// Zooms its object's orthographic camera: the value is the zoom, 1 / size.
#include "engine/render/Camera.h"
#include "engine/ui/UITweener.h"

class TweenCameraScale : public eng::ui::UITweener {
    ENG_OBJECT(TweenCameraScale, eng::ui::UITweener)

    eng::Ref<eng::Camera> mCamera;
    float from = 1;
    float to = 1;

    void Awake() override;
    float offset() const;
    // A zoom of 0 or less gives the size 0.
    void setOffset(float v);

protected:
    void OnUpdate(float f, bool isFinished) override;
};
