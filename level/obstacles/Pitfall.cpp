#include "level/obstacles/Pitfall.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(Pitfall) {
    ENG_FIELD(time);
    ENG_FIELD(wait_time);
    ENG_FIELD(wt);
    ENG_FIELD(down_time);
    ENG_FIELD(t);
    ENG_FIELD(game);
    ENG_METHOD(CheckData);
}

void Pitfall::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "time", time);
}

void Pitfall::Start() {
    game = ControllerLink::Find(*this, true);
    ControllerLink::Register(game.get(), *this);
}

void Pitfall::Update() {
    if (ControllerLink::Replaying(game.get())) return;
    const float dt = eng::Time::deltaTime();
    wt += dt;
    if (wt < wait_time) {
        t = 0;
        return;
    }
    t += dt;
    // The share of this frame spent opening, resp. closing, turns the part: with a
    // frame time that does not divide time / 2 a fixed step per frame would stop
    // short of 90 degrees or swing past shut.
    const float half = time / 2;
    auto within = [&](float from) { return std::clamp(t - from, 0.0f, half) - std::clamp(t - dt - from, 0.0f, half); };
    const eng::Vector3 axis = eng::Vector3{1, 0, 0};
    if (const float open = within(0); open > 0) transform()->Rotate(axis, 90 * open / half, eng::Space::Self);
    if (const float shut = within(half + down_time); shut > 0)
        transform()->Rotate(axis, -90 * shut / half, eng::Space::Self);
    if (t >= time + down_time) {
        wt = 0;
        t = 0;
        transform()->setEulerAngles({0, 0, 0});
    }
}
