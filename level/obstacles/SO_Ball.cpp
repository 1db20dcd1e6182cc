/*
 * Swings an object about x by reading its current angle back from the transform, asking SwingLaw
 * for the next one and writing that. The transform and zuo therefore carry the swing from frame to
 * frame.
 */
#include "level/obstacles/SO_Ball.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(SO_Ball) {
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

void SO_Ball::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "time", time);
}

void SO_Ball::Start() {
    distance = leftMaxAngle + rightMaxAngle;
    // Limits of 45 and 45 with time 2 give distance 90, a = 22.5 and maxSpeed 45.
    a = distance / time / time;
    maxSpeed = time * a;
    game = ControllerLink::Find(*this, false);
    ControllerLink::Register(game.get(), *this);
    // An x above 180 is a negative angle: 330 stands for -30, so zuo starts true.
    zuo = transform()->eulerAngles().x > 180;
}

void SO_Ball::SetAngle(float angle) {
    transform()->setEulerAngles({angle, 0, 0});
}

void SO_Ball::Update() {
    GameController* g = game.get();
    if (ControllerLink::Replaying(g) || ControllerLink::BeforeStart(g)) return;
    const float dt = eng::Time::deltaTime();
    const float L = leftMaxAngle, R = rightMaxAngle;
    const float c = SwingLaw::Signed(transform()->eulerAngles().x);
    const SwingLaw law{.L = L, .R = R, .a = a, .maxSpeed = maxSpeed, .clampNegativeH = true};
    // When the law returns no angle, the pose stays as it is.
    if (auto angle = law.Frame(c, zuo, dt, ControllerLink::Low(g))) SetAngle(*angle);
}
