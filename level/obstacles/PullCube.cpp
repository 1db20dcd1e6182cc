/*
 * Feeds a movedimian2 its end points and rest once in Start, then its leg time every frame in
 * Update.
 */
#include "level/obstacles/PullCube.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "level/obstacles/ControllerLink.h"
#include "level/obstacles/movedimian2.h"

ENG_REGISTER(PullCube) {
    ENG_FIELD(speed);
    ENG_FIELD(secInterval);
    ENG_FIELD(x);
    ENG_FIELD(to);
    ENG_METHOD(CheckData);
}

void PullCube::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "speed", speed);
}

void PullCube::Start() {
    auto* m = gameObject()->GetComponent<movedimian2>();
    if (!m || !to) {
        eng::Log::error("obstacles", transform()->Path() + " / PullCube: needs a movedimian2 and a `to` point");
        eng::Destroy(this);
        return;
    }
    // Both points are copied as positions, so moving `to` later does not change the path.
    m->start = transform()->position();
    m->end = to->position();
    m->wait_time = secInterval;
    m->InitSpeed();
}

void PullCube::Update() {
    if (!x) {
        eng::Destroy(this);
        return;
    }
    if (auto* m = gameObject()->GetComponent<movedimian2>()) {
        // Rewritten each frame so that a changed speed takes effect; speed 5 gives legs of 0.2
        // seconds.
        m->time = 1 / speed;
        m->InitSpeed();
    }
}
