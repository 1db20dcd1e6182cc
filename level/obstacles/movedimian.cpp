/*
 * Moves a platform back and forth between two points by adding speed to its position after each
 * frame. Start works out the end points, the speed and the leg time from whichever fields the
 * level filled in, then lets the reset component take its snapshot. LateUpdate runs two clocks: wt
 * holds the platform at an end until the rest is over, and tt measures the leg and reverses speed
 * when it is full.
 */
#include "level/obstacles/movedimian.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/LevelFrameOrder.h"
#include "level/obstacles/ControllerLink.h"
#include "level/obstacles/MovePlatformReset.h"

ENG_REGISTER(movedimian) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kPlatforms});
    ENG_FIELD(start);
    ENG_FIELD(end);
    ENG_FIELD(speed);
    ENG_FIELD(time);
    ENG_FIELD(wait_time);
    ENG_FIELD(wt);
    ENG_FIELD(end_x);
    ENG_FIELD(end_y);
    ENG_FIELD(tt);
    ENG_FIELD(game);
    ENG_FIELD(big);
    ENG_METHOD(CheckData);
}

void movedimian::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "time", time);
    // A given start gets its speed from end - start, and without end_x there is no horizontal run,
    // so time is the only value to check.
    if (start != eng::Vector3{0} || end_x == 0) return;
    // A run of end_x takes end_x / 4 seconds, or end_x / speed.x with a given speed.
    if (speed == eng::Vector3{0})
        ControllerLink::Positive(ctx, "end_x", end_x);
    else if (!(end_x / speed.x > 0))
        ctx.Fail("speed", eng::Json::array({speed.x, speed.y, speed.z}), "a run of end_x needs a speed.x of its sign");
}

void movedimian::swap(eng::Vector3& a, eng::Vector3& b) {
    std::swap(a, b);
}

void movedimian::Start() {
    eng::Transform* t = transform();
    if (start == eng::Vector3{0}) {
        start = end = t->position();
        if (end_x != 0) {
            end = start + eng::Vector3{-end_x, 0, 0};
            if (speed == eng::Vector3{0}) {
                // With end_x 8 and end_y 0 a leg takes 2 seconds. A big platform begins 2 units
                // from start with tt at 1.5, and the remaining 0.5 s at 4 units/s brings it to
                // start; otherwise it begins at end with a whole leg ahead.
                speed = {4, 0, 0};
                time = end_x * 0.25f;
                if (big) {
                    t->setPosition(start + eng::Vector3{-2, 0, 0});
                    tt = time - 0.5f;
                } else {
                    t->setPosition(end);
                    tt = 0;
                }
            } else {
                time = end_x / speed.x;
                // With no end_y, a full tt ends this leg on the first moving frame: the platform
                // is put back on start, rests, and leaves toward end with speed reversed.
                tt = time;
            }
            wt = wait_time;
        }
        if (end_y != 0) {
            end = end + eng::Vector3{0, end_y, 0};
            speed = (end - start) / time;
        }
    } else {
        speed = (end - start) / time;
        t->setPosition(start);
    }
    // Comes after the position, speed and clocks are set above, so the snapshot is taken of the
    // prepared platform.
    if (auto* r = gameObject()->GetComponent<MovePlatformReset>())
        r->set();
    else
        eng::Log::error("obstacles", t->Path() + " / movedimian: no MovePlatformReset beside it, so it is never reset");
    game = ControllerLink::Find(*this, false);
    ControllerLink::Register(game.get(), *this);
}

// Removes the overshoot or shortfall left by frame-sized steps; at equal distances end is chosen.
void movedimian::PlaceOnNearerEnd() {
    const eng::Vector3 p = transform()->position();
    transform()->setPosition(glm::length(p - start) < glm::length(p - end) ? start : end);
}

void movedimian::LateUpdate() {
    GameController* g = game.get();
    if (ControllerLink::Replaying(g) || ControllerLink::BeforeStart(g)) return;
    const float dt = eng::Time::deltaTime();
    // wt goes on growing during a leg and is zeroed only when the leg finishes, which is what
    // moving() relies on.
    wt += dt;
    if (wt < wait_time) {
        PlaceOnNearerEnd();
        return;
    }
    tt += dt;
    transform()->setPosition(transform()->position() + speed * dt);
    if (tt >= time) {
        tt = 0;
        wt = 0;
        // Reversed before the rest, so a resting platform already holds the velocity of its next
        // leg; a reader of speed must check wt too.
        speed = -speed;
        PlaceOnNearerEnd();
    }
}
