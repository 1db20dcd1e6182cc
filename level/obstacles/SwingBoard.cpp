/*
 * Swings a board by feeding its current z angle through SwingLaw on each frame outside a replay.
 * The angle is read back from the transform, so that rotation and zuo together are the state of
 * the swing. Start must run first, because the law divides by the acceleration worked out there.
 */
#include "level/obstacles/SwingBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(SwingBoard) {
    ENG_FIELD(leftMaxAngle);
    ENG_FIELD(rightMaxAngle);
    ENG_FIELD(distance);
    ENG_FIELD(time);
    ENG_FIELD(a);
    ENG_FIELD(maxSpeed);
    ENG_FIELD(zuo);
    ENG_FIELD(game);
    ENG_METHOD(CheckData);
}

void SwingBoard::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "time", time);
}

void SwingBoard::Start() {
    distance = leftMaxAngle + rightMaxAngle;
    // With limits 60 and 60 and time 2, distance is 120, a is 30 and maxSpeed is 60.
    a = distance / time / time;
    maxSpeed = time * a;
    game = ControllerLink::Find(*this, false);
    ControllerLink::Register(game.get(), *this);
}

void SwingBoard::SetAngle(float angle) {
    transform()->setEulerAngles({0, 0, angle});
}

void SwingBoard::Update() {
    GameController* g = game.get();
    if (ControllerLink::Replaying(g)) return;
    const float dt = eng::Time::deltaTime();
    const float L = leftMaxAngle, R = rightMaxAngle;
    const float c = SwingLaw::Signed(transform()->eulerAngles().z);
    const SwingLaw law{.L = L, .R = R, .a = a, .maxSpeed = maxSpeed, .clampNegativeH = false};
    // An empty result leaves the rotation as it was.
    if (auto angle = law.Frame(c, zuo, dt, ControllerLink::Low(g))) SetAngle(*angle);
}
