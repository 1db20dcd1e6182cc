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
    float c = SwingLaw::Signed(transform()->eulerAngles().z);
    if (ControllerLink::Low(g)) {
        const float step = maxSpeed * dt * 0.5f;
        float n = c;
        if (zuo) {
            n += step;
            if (n > 0 && n > L) {
                n = L;
                zuo = false;
            }
        } else {
            n -= step;
            if (n < 0 && -n > R) {
                n = -R;
                zuo = true;
            }
        }
        SetAngle(n);
        return;
    }
    if (c > 0 && (std::abs(c - L) < 0.1f || c > L)) {
        SetAngle(L);
        zuo = false;
    }
    if (c < 0 && (std::abs(c + R) < 0.1f || c < -R)) {
        SetAngle(-R);
        zuo = true;
    }
    // The law goes on from the angle read above, held within the limits: read back
    // a hair past a limit, the board's law would have no value and it would stay
    // there for good.
    if (-R <= L) c = std::clamp(c, -R, L);
    const SwingLaw law{.L = L, .R = R, .a = a, .maxSpeed = maxSpeed, .clampNegativeH = false};
    if (auto angle = law.Next(c, zuo, dt)) SetAngle(*angle);
}
