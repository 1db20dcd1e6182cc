/*
 * Start places the camera once from the target's position and heading; Update never moves it, and
 * only casts a ray forward and draws the result.
 */
#include "level/camera/CameraFollow.h"

#include "engine/ExecutionOrder.h"
#include "engine/physics/Physics.h"
#include "engine/render/Color.h"
#include "framework/Dev.h"
#include "level/LevelFrameOrder.h"

ENG_REGISTER(CameraFollow) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kCamera});
    ENG_FIELD(target);
    ENG_FIELD(zoomSpeed);
    ENG_FIELD(movingSpeed);
    ENG_FIELD(rotateSpeed);
    ENG_FIELD(distance);
    ENG_FIELD(viewAngle);
}

void CameraFollow::Start() {
    if (!target) return;
    // Only the target's yaw is taken, so its own pitch and roll do not tilt the view.
    const eng::Quaternion r = eng::Math::Euler(viewAngle, target->transform()->eulerAngles().y, 0);
    transform()->setRotation(r);
    transform()->setPosition(target->transform()->position() + r * eng::Vector3{0, 0, -distance});
}

void CameraFollow::Update() {
    const eng::Vector3 from = transform()->position();
    const eng::Vector3 dir = transform()->forward();
    eng::RaycastHit hit;
    // A yellow line ends at the hit; a white one, 1000 long, means nothing was hit.
    if (eng::Physics::Raycast(from, dir, hit, eng::Physics::kInfinity, kIgnoredLayerMask))
        Dev::DrawRay(from, dir * hit.distance, eng::Colors::yellow);
    else
        Dev::DrawRay(from, dir * 1000.0f, eng::Colors::white);
}
