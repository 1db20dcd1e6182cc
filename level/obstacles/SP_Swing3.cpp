/*
 * Swings an object at constant speed, turning it round by flipping the sign of speed.
 */
#include "level/obstacles/SP_Swing3.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(SP_Swing3) {
    ENG_FIELD(speed);
    ENG_FIELD(leftMaxAngle);
    ENG_FIELD(rightMaxAngle);
    ENG_FIELD(distance);
    ENG_FIELD(game);
}

void SP_Swing3::Start() {
    distance = leftMaxAngle + rightMaxAngle;
    // Negative angles read back as 360 minus their size, so a limit of 30 becomes 330. distance
    // must be summed before this.
    leftMaxAngle = 360 - leftMaxAngle;
    game = ControllerLink::Find(*this, false);
    ControllerLink::Register(game.get(), *this);
}

void SP_Swing3::Update() {
    if (ControllerLink::Replaying(game.get())) return;
    const float z = transform()->eulerAngles().z;
    // The sign test stops a second flip while the swing is still past its limit.
    if ((z >= rightMaxAngle && z < 180 && speed > 0) || (z <= leftMaxAngle && z > 180 && speed < 0)) speed = -speed;
    transform()->Rotate({0, 0, 1}, speed * distance * eng::Time::deltaTime(), eng::Space::Self);
}
