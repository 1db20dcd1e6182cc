/*
 * Overwrites the whole position every frame, so a y or z placed in the scene is lost; without a
 * target nothing moves.
 */
#include "level/effects/FollowBackground.h"

ENG_REGISTER(FollowBackground) {
    ENG_FIELD(tt);
}

void FollowBackground::Update() {
    if (tt) transform()->setPosition({tt->position().x, 0, 0});
}
