#include "level/obstacles/OpenDoor.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(OpenDoor) {
    ENG_FIELD(time);
    ENG_FIELD(wait_time);
    ENG_FIELD(wt);
    ENG_FIELD(down_time);
    ENG_FIELD(t);
    ENG_FIELD(s);
    ENG_FIELD(game);
    ENG_METHOD(CheckData);
}

void OpenDoor::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "time", time);
}

void OpenDoor::Start() {
    game = ControllerLink::Find(*this, true);
    ControllerLink::Register(game.get(), *this);
}

void OpenDoor::Update() {
    if (ControllerLink::Replaying(game.get())) return;
    const float dt = eng::Time::deltaTime();
    wt += dt;
    if (wt < wait_time) {
        t = 0;
        return;
    }
    t += dt;
    const float turn = 90 * dt / time * 2;
    const eng::Vector3 axis = eng::Vector3{0, static_cast<float>(s), 0};
    if (t < time / 2)
        transform()->Rotate(axis, turn, eng::Space::Self);
    else if (t >= time / 2 + down_time)
        transform()->Rotate(axis, -turn, eng::Space::Self);
    if (t >= time + down_time) {
        wt = 0;
        t = 0;
        transform()->setEulerAngles({0, 0, 0});
    }
}
