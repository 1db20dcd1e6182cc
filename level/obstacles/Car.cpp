/*
 * Runs on two clocks: `wt` counts the rest and, once it reaches `wait_time`, lets `tt` count the
 * drive up to `time`. Clearing both lets the waiting branch put the car back at start.
 */
#include "level/obstacles/Car.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/LevelFrameOrder.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(Car) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kPlatforms});
    ENG_FIELD(start);
    ENG_FIELD(end);
    ENG_FIELD(speed);
    ENG_FIELD(time);
    ENG_FIELD(wait_time);
    ENG_FIELD(wt);
    ENG_FIELD(end_x);
    ENG_FIELD(tt);
    ENG_METHOD(CheckData);
}

void Car::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "wait_time", wait_time);
    // An all-zero speed passes because Start replaces it with a default; any other speed needs a
    // nonzero x, by which Start divides.
    if (speed != eng::Vector3{0} && speed.x == 0)
        ctx.Fail("speed", eng::Json::array({speed.x, speed.y, speed.z}), "a car drives along x");
}

void Car::Start() {
    start = end = transform()->position();
    end = start + eng::Vector3{-end_x, 0, 0};
    if (speed == eng::Vector3{0}) {
        // The end lies at -end_x from start, so the speed takes the opposite sign: end_x = 30
        // gives -10 and a drive of 3 seconds.
        speed = {end_x > 0 ? -10.0f : 10.0f, 0, 0};
        tt = 0;
    }
    time = std::abs(end_x / speed.x);
}

void Car::Update() {
    const float dt = eng::Time::deltaTime();
    wt += dt;
    if (wt < wait_time) {
        transform()->setPosition(start);
        return;
    }
    tt += dt;
    if (tt >= time) {
        tt = 0;
        wt = 0;
    }
    transform()->setPosition(transform()->position() + speed * dt);
}
