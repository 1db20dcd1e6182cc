/*
 * A landing stores its speed and starts the first wobble through trigger. Update then moves the
 * ball down for half of each wobble and up for the other half, and at its end either starts a
 * shorter one or stops.
 */
#include "level/obstacles/ElasticBall.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(ElasticBall) {
    ENG_FIELD(time);
    ENG_FIELD(tan);
    ENG_FIELD(position);
    ENG_FIELD(game);
    ENG_FIELD(vertical_speed);
    ENG_FIELD(tttt);
}

void ElasticBall::Start() {
    tan = false;
    position = transform()->position();
    game = ControllerLink::Find(*this, true);
    ControllerLink::Register(game.get(), *this);
    if (ControllerLink::Low(game.get())) setEnabled(false);
}

void ElasticBall::trigger(float verticalSpeed) {
    tan = true;
    time = eng::Time::time();
    // The sign is flipped so that the speed left counts down to 0: a landing at -12 gives 12, then
    // 7, then 2, which makes three wobbles.
    vertical_speed = -verticalSpeed;
    tttt = 0.15f;
}

void ElasticBall::Update() {
    if (ControllerLink::Replaying(game.get()) || !tan) return;
    const float now = eng::Time::time();
    if (now - time >= tttt) {
        vertical_speed -= 5;
        // Uneven frame times make the way down and the way up differ; returning to rest here keeps
        // that error from adding up over the wobbles.
        transform()->setPosition(position);
        if (vertical_speed <= 0) {
            tan = false;
            return;
        }
        time = now;
        tttt *= 0.6666667f;
    }
    const float step = 10 * eng::Time::deltaTime();
    const eng::Vector3 up = transform()->up();
    transform()->setPosition(transform()->position() + (now - time <= tttt / 2 ? -up : up) * step);
}
