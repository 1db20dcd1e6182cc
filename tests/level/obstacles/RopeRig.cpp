/*
 * Copies the rope end's position in LateUpdate, so movement made in Update is already in it; LetGo
 * stops the copying before it looks for an EndRope.
 */
#include "tests/level/obstacles/RopeRig.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/obstacles/EndRope.h"

ENG_REGISTER(RopeRig) {
    ENG_FIELD(rope);
    ENG_FIELD(withRope);
}

void RopeRig::LateUpdate() {
    if (withRope && rope) transform()->setPosition(rope->transform()->position());
}

void RopeRig::LetGo() {
    withRope = false;
    if (!rope) return;
    if (auto* end = rope->GetComponent<EndRope>()) {
        end->time = eng::Time::time();
        end->justrope = true;
    }
}
