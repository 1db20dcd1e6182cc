/*
 * Spins an object about its own axes by composing a small rotation onto its local one each frame,
 * except during replays.
 */
#include "level/obstacles/zhangai.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(zhangai) {
    ENG_FIELD(speed);
    ENG_FIELD(game);
}

void zhangai::Start() {
    game = ControllerLink::Find(*this, false);
    ControllerLink::Register(game.get(), *this);
}

void zhangai::Update() {
    if (ControllerLink::Replaying(game.get())) return;
    // The step is multiplied on the right, so it acts in the object's own frame. At speed 0.5 and
    // a 0.02 s frame it is 3.6 degrees.
    transform()->setLocalRotation(transform()->localRotation() *
                                  eng::Math::Euler(speed * 360.0f * eng::Time::deltaTime()));
}
