/*
 * Start fixes the point and Update only places the object again, so a target that moves later is
 * not followed.
 */
#include "level/effects/target.h"

#include "engine/Transform.h"

ENG_REGISTER(target) { ENG_FIELD(tt); }

namespace {

constexpr eng::Vector3 kStandOff{0, 0, 3};

}  // namespace

void target::Start() {
    if (tt) p = tt->transform()->position();
    Place();
}

void target::Update() { Place(); }

void target::Place() {
    // When the object stands exactly on p there is no direction to face, so the turn waits for the
    // next call, after the move.
    if (transform()->position() != p) transform()->LookAt(p);
    transform()->setPosition(p + kStandOff);
}
