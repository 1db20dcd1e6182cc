/*
 * Turns a door through a timed hinge cycle, with the motion itself left to HingeCycle. Start links
 * the door to its controller, and Update does nothing while that controller is replaying.
 */
#include "level/obstacles/OpenDoor.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"
#include "level/obstacles/HingeCycle.h"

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
    // s flips the hinge axis: -1 gives (0, -1, 0), which opens the door the other way.
    HingeCycle{time, wait_time, down_time}.Frame(*transform(), eng::Vector3{0, static_cast<float>(s), 0}, wt, t, eng::Time::deltaTime());
}
