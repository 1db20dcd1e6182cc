/*
 * Runs an out-and-back cycle from two clocks: wt counts the rest at home, and t then selects going
 * out, holding or coming back. Start stores home and the outward speed, which Update adds or
 * subtracts per frame, so a change of start, end or time needs InitSpeed again.
 */
#include "level/obstacles/movedimian2.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/LevelFrameOrder.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(movedimian2) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kPlatforms});
    ENG_FIELD(start);
    ENG_FIELD(end);
    ENG_FIELD(speed);
    ENG_FIELD(time);
    ENG_FIELD(wait_time);
    ENG_FIELD(wt);
    ENG_FIELD(t);
    ENG_FIELD(tt);
    ENG_FIELD(game);
    ENG_FIELD(stay_time);
    ENG_METHOD(CheckData);
}

void movedimian2::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "time", time);
}

void movedimian2::Start() {
    tt = transform()->position();
    InitSpeed();
    t = 0;
    game = ControllerLink::Find(*this, false);
    ControllerLink::Register(game.get(), *this);
}

void movedimian2::Update() {
    if (ControllerLink::Replaying(game.get())) return;
    const float dt = eng::Time::deltaTime();
    wt += dt;
    if (wt < wait_time) {
        t = 0;
        return;
    }
    t += dt;
    eng::Transform* tr = transform();
    // With time 1 and stay_time 2 it goes out until t is 1, holds until 3 and comes back until 4.
    // Between the two tests nothing moves it.
    if (t <= time)
        tr->setPosition(tr->position() + speed * dt);
    else if (t >= time + stay_time)
        tr->setPosition(tr->position() - speed * dt);
    if (t >= 2 * time + stay_time) {
        wt = 0;
        // The cycle starts again here too: without a rest the wait branch never
        // clears it, and the mover would keep stepping back and snapping home.
        t = 0;
        // Frame steps do not sum exactly to zero, so the driven axes return to home; an axis with
        // no speed keeps its present coordinate.
        eng::Vector3 p = tr->position();
        for (int i = 0; i < 3; ++i)
            if (speed[i] != 0) p[i] = tt[i];
        tr->setPosition(p);
    }
}
