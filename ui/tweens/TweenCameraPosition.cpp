/*
 * Blends an offset by the tween's factor and converts it to a camera position through the
 * collider's size. Awake must have found both components, or reads give zero and writes do
 * nothing.
 */
#include "ui/tweens/TweenCameraPosition.h"

#include "engine/GameObject.h"

ENG_REGISTER(TweenCameraPosition) {
    ENG_FIELD(from);
    ENG_FIELD(to);
    ENG_PROPERTY(offset, offset, setOffset);
}

void TweenCameraPosition::Awake() {
    mCamera = gameObject()->GetComponent<eng::Camera>();
    mBoxCollider = gameObject()->GetComponent<eng::BoxCollider>();
}

// Undoes setOffset for x and y; z is the camera's plain local z, which setOffset ignores.
eng::Vector3 TweenCameraPosition::offset() const {
    const eng::Camera* cam = mCamera.get();
    const eng::BoxCollider* box = mBoxCollider.get();
    if (!cam || !box) return {0, 0, 0};
    eng::Vector3 p = cam->transform()->localPosition();
    eng::Vector3 size = box->size();
    // A zero-sized collider has no unit to measure in.
    return {size.x != 0 ? -p.x / size.x : 0.0f, size.y != 0 ? -p.y / size.y : 0.0f, p.z};
}

void TweenCameraPosition::setOffset(eng::Vector3 v) {
    eng::Camera* cam = mCamera.get();
    const eng::BoxCollider* box = mBoxCollider.get();
    if (!cam || !box) return;
    eng::Vector3 size = box->size();
    eng::Transform* t = cam->transform();
    // With a collider 800 wide, v.x = 0.5 puts the camera at x = -400.
    t->setLocalPosition({-size.x * v.x, -size.y * v.y, t->localPosition().z});
}

void TweenCameraPosition::OnUpdate(float f, bool) { setOffset((1 - f) * from + f * to); }
