/*
 * Alternates a rest with a quarter turn about z, using wt for the rest, t for the turn and p for
 * the direction.
 */
#include "level/obstacles/RevolveColumn.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(RevolveColumn) {
    ENG_FIELD(t);
    ENG_FIELD(time);
    ENG_FIELD(wait_time);
    ENG_FIELD(wt);
    ENG_FIELD(game);
    ENG_FIELD(p);
    ENG_METHOD(CheckData);
}

void RevolveColumn::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "time", time);
}

eng::Vector3 RevolveColumn::Angle(int p, float t, float time) {
    // With time = 2 and t = 0.5, direction 1 gives 22.5 degrees and direction -1 gives 67.5.
    return {0, 0, p > 0 ? 90 * t / time : 90 * (1 - t / time)};
}

void RevolveColumn::Start() {
    game = ControllerLink::Find(*this, true);
    ControllerLink::Register(game.get(), *this);
}

void RevolveColumn::Update() {
    if (ControllerLink::Replaying(game.get())) return;
    const float dt = eng::Time::deltaTime();
    // wt keeps growing during the turn, so the rest test stays passed until the turn ends and
    // clears it.
    wt += dt;
    if (wt < wait_time) {
        t = 0;
        return;
    }
    t += dt;
    if (t < time) transform()->setEulerAngles(Angle(p, t, time));
    if (t >= time) {
        t = 0;
        wt = 0;
        // Sets the exact end angle, 90 or 0, since a frame rarely lands on time itself.
        transform()->setEulerAngles(Angle(p, time, time));
        p = -p;
    }
}
