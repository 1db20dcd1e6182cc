/*
 * Adds the target's displacement to the effect's own position instead of copying the target's, so
 * any other movement of the effect is kept.
 */
#include "level/effects/EffectFollow.h"

#include "engine/Transform.h"

ENG_REGISTER(EffectFollow) {
    ENG_FIELD(tt);
}

void EffectFollow::Update() {
    eng::GameObject* target = tt.get();
    if (!target) return;
    const eng::Vector3 now = target->transform()->position();
    if (now == pp) return;
    transform()->setPosition(transform()->position() + (now - pp));
    pp = now;
}
