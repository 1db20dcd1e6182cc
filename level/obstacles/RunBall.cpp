/*
 * Start releases the object's own body to physics, if it has one, and then registers the ball with
 * its controller.
 */
#include "level/obstacles/RunBall.h"

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(RunBall) {
    ENG_FIELD(game);
}

void RunBall::Start() {
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->setIsKinematic(false);
    game = ControllerLink::Find(*this, true);
    ControllerLink::Register(game.get(), *this);
}
