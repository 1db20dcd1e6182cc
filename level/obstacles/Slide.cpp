/*
 * Keeps just the latest frame's position, overwriting the previous one.
 */
#include "level/obstacles/Slide.h"

#include "engine/Transform.h"

ENG_REGISTER(Slide) {
    ENG_FIELD(position);
}

void Slide::Update() {
    position = transform()->position();
}
