/*
 * Start measures the offset and Update reapplies it, so the target's translation is followed but
 * not its rotation.
 */
#include "level/effects/FollowPoint.h"

ENG_REGISTER(FollowPoint) { ENG_FIELD(target); }

void FollowPoint::Start() {
    if (target) distance = transform()->position() - target->position();
}

void FollowPoint::Update() {
    if (target) transform()->setPosition(target->position() + distance);
}
