/*
 * Runs a trapdoor through the timed hinge cycle, pausing whenever its controller is replaying.
 * Start must link the controller before Update asks about it.
 */
#include "level/obstacles/Pitfall.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"
#include "level/obstacles/HingeCycle.h"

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
    // HingeCycle is rebuilt from the fields each frame, so a changed duration counts at once;
    // progress lives in wt and t.
    HingeCycle{time, wait_time, down_time}.Frame(*transform(), eng::Vector3{1, 0, 0}, wt, t, eng::Time::deltaTime());
}
