/*
 * Adds a fixed offset to the target's position, so turning or scaling the target does not change
 * the offset.
 */
#include "level/effects/follow.h"

#include "engine/GameObject.h"

ENG_REGISTER(follow) {
    ENG_FIELD(tt);
    ENG_FIELD(s);
}

void follow::Start() {
    // Only this component is removed; the object itself stays.
    if (!tt) eng::Destroy(this);
}

void follow::Update() {
    if (tt) transform()->setPosition(tt->position() + s);
}
