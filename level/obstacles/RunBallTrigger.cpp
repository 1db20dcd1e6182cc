/*
 * Releases the ball's body to physics; repeated contacts only set the same flag again.
 */
#include "level/obstacles/RunBallTrigger.h"

#include "engine/physics/Rigidbody.h"

ENG_REGISTER(RunBallTrigger) {
    ENG_FIELD(ball);
}

void RunBallTrigger::OnTriggerEnter(eng::Collider*) {
    if (!ball) return;
    if (auto* body = ball->GetComponent<eng::Rigidbody>()) body->setIsKinematic(false);
}
