/*
 * Turns an over-tilted object back about the pivot's current position, by a step scaled to frame
 * time.
 */
#include "level/obstacles/SwingScript.h"

#include "engine/Time.h"
#include "engine/Transform.h"

ENG_REGISTER(SwingScript) {
    ENG_FIELD(p);
}

void SwingScript::Update() {
    if (!p) return;
    const eng::Vector3 pivot = p->transform()->position();
    const float step = 110 * eng::Time::deltaTime();
    // This is a quaternion component, the sine of half the angle for a pure x turn, so 0.5 means
    // 60 degrees.
    if (transform()->localRotation().x > 0.5f) transform()->RotateAround(pivot, {-1, 0, 0}, step);
    if (transform()->localRotation().x < -0.5f) transform()->RotateAround(pivot, {-1, 0, 0}, -step);
}
