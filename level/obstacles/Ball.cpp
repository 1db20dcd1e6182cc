/*
 * Turns gravity on for the linked ball's body, whichever collider enters the trigger.
 */
#include "level/obstacles/Ball.h"

#include "engine/physics/Rigidbody.h"

ENG_REGISTER(Ball) {
    ENG_FIELD(ball);
}

void Ball::OnTriggerEnter(eng::Collider*) {
    if (!ball) return;
    if (auto* body = ball->GetComponent<eng::Rigidbody>()) body->setUseGravity(true);
}
