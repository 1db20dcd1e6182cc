/*
 * Links the target back to the camera, then derives the camera's pose from the target's on each
 * update. Without a target the camera stays where it is.
 */
#include "framework/components/FollowerCamera.h"

#include "framework/components/FollowerCameraTarget.h"
#include "framework/components/ComponentHelper.h"

ENG_REGISTER(FollowerCamera) {
    ENG_FIELD(target);
    ENG_FIELD(targetPositionOffset);
    ENG_FIELD(targetRotationOffset);
}

ENG_REGISTER(FollowerCameraTarget) { ENG_FIELD(followerCamera); }

void FollowerCamera::InitTarget() {
    if (eng::GameObject* t = target.get())
        Qv::Components::ComponentHelper::Get<FollowerCameraTarget>(t)->followerCamera = this;
}

void FollowerCamera::Update() {
    eng::GameObject* t = target.get();
    if (!t) return;
    // The offset is the right-hand factor, so it turns about the target's own axes, not the
    // world's.
    const eng::Quaternion rotation = t->transform()->rotation() * eng::Math::Euler(targetRotationOffset);
    transform()->setRotation(rotation);
    transform()->setPosition(t->transform()->position() + rotation * targetPositionOffset);
}
