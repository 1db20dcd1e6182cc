/*
 * Each frame it draws three rays from the object's position along its current axes, so they turn
 * with it.
 */
#include "level/camera/CameraDebug.h"

#include "engine/render/Color.h"
#include "engine/Transform.h"
#include "framework/Dev.h"

ENG_REGISTER(CameraDebug) {}

void CameraDebug::Update() {
    const eng::Vector3 p = transform()->position();
    Dev::DrawRay(p, transform()->right(), eng::Colors::red);
    Dev::DrawRay(p, transform()->up(), eng::Colors::green);
    Dev::DrawRay(p, transform()->forward(), eng::Colors::blue);
}
