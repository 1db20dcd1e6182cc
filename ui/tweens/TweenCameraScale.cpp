/*
 * Blends the zoom rather than the size: halfway from zoom 1 to 0.5 is 0.75, a size of about 1.33.
 */
#include "ui/tweens/TweenCameraScale.h"

#include "engine/GameObject.h"

ENG_REGISTER(TweenCameraScale) {
    ENG_FIELD(from);
    ENG_FIELD(to);
    ENG_PROPERTY(offset, offset, setOffset);
}

void TweenCameraScale::Awake() { mCamera = gameObject()->GetComponent<eng::Camera>(); }

float TweenCameraScale::offset() const {
    const eng::Camera* cam = mCamera.get();
    // Avoids dividing by zero; the size 0 that setOffset may write reads back as zoom 0.
    if (!cam || cam->orthographicSize <= 0) return 0;
    return 1 / cam->orthographicSize;
}

void TweenCameraScale::setOffset(float v) {
    if (eng::Camera* cam = mCamera.get()) cam->orthographicSize = v > 0 ? 1 / v : 0;
}

void TweenCameraScale::OnUpdate(float f, bool) { setOffset((1 - f) * from + f * to); }
