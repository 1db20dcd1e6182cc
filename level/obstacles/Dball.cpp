/*
 * Each frame matches the body's kinematic flag to the replay state, then, outside a replay,
 * returns a ball that has fallen too low to its parent's position.
 */
#include "level/obstacles/Dball.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(Dball) {
    ENG_FIELD(game);
}

void Dball::Start() {
    game = ControllerLink::Find(*this, true);
    ControllerLink::Register(game.get(), *this);
}

void Dball::Update() {
    auto* body = gameObject()->GetComponent<eng::Rigidbody>();
    if (!body) return;
    const bool replay = ControllerLink::Replaying(game.get());
    if (body->isKinematic() != replay) body->setIsKinematic(replay);
    if (replay) return;
    if (transform()->position().y < -10) {
        if (eng::Transform* spawn = transform()->parent()) transform()->setPosition(spawn->position());
        // Replaces the speed gathered in the fall, which the ball would otherwise still have at
        // the spawn point.
        body->setVelocity({0, 0, 5});
    }
}
