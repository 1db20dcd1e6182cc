/*
 * Collisions count the touchers in `move` and remember the latest in `tt`. Each frame Update turns
 * that one's offset from the beam's centre into a signed rate in `t` and rotates the beam by it.
 */
#include "level/obstacles/BalanceBeam.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "level/GameController.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(BalanceBeam) {
    ENG_FIELD(move);
    ENG_FIELD(tt);
    ENG_FIELD(t);
    ENG_FIELD(game);
}

void BalanceBeam::Start() {
    move = 0;
    t = 0;
    game = ControllerLink::Find(*this, true);
    ControllerLink::Register(game.get(), *this);
}

void BalanceBeam::OnCollisionEnter(const eng::Collision& collision) {
    ++move;
    tt = collision.transform();
}

void BalanceBeam::OnCollisionExit(const eng::Collision&) {
    --move;
}

// The sign is opposite to that of dx. With e = 2, dx = -1 gives 0.5 * 10 + 10 = 15 and dx = 1
// gives -15.
float BalanceBeam::Rate(float dx, float e, float rate) {
    if (dx < 0) return std::abs(dx / e) * 10 + 10;
    if (dx > 0) return -(std::abs(dx / e) * 10) - 10;
    return rate;
}

void BalanceBeam::Update() {
    if (ControllerLink::Replaying(game.get()) || move <= 0 || !tt) return;
    auto* box = gameObject()->GetComponent<eng::BoxCollider>();
    const float e = box ? box->bounds().extents.x : 0;
    // A missing box leaves e at 0; returning here keeps Rate from dividing by it.
    if (!(e > 0)) return;
    // The old rate is passed in, so a toucher exactly at the centre keeps the beam turning as
    // before.
    t = Rate(tt->position().x - transform()->position().x, e, t);
    transform()->Rotate({0, 0, 1}, t * eng::Time::deltaTime(), eng::Space::Self);
}
