/*
 * Spins an object by adding to its Euler angles each frame, except during replays.
 */
#include "level/obstacles/zhangai2.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(zhangai2) {
    ENG_FIELD(speed);
    ENG_FIELD(game);
}

void zhangai2::Start() {
    game = ControllerLink::Find(*this, false);
    ControllerLink::Register(game.get(), *this);
}

void zhangai2::Update() {
    if (ControllerLink::Replaying(game.get())) return;
    // The angles are added component by component rather than composed as rotations; speed 1 over
    // 0.02 s adds 7.2 degrees.
    transform()->setEulerAngles(transform()->eulerAngles() + speed * 360.0f * eng::Time::deltaTime());
}
