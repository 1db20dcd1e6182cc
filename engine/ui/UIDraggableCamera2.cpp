/*
 * Repeats the base camera's glide with an extra pass through the moving branch, forced by start,
 * so the bounds are checked even with no momentum.
 */
#include "engine/ui/UIDraggableCamera2.h"

#include "engine/Transform.h"
#include "engine/ui/RealTime.h"
#include "engine/ui/SpringPosition.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIDraggableCamera2) { ENG_FIELD(start); }

void UIDraggableCamera2::Update() {
    const float dt = RealTime::deltaTime();
    Vector3 m{momentum_, 0};
    if (pressed_) {
        SpringDampen(m, 9, dt);
        momentum_ = {m.x, m.y};
        // Returning here leaves start set, so a press during the first frames only postpones the
        // settling.
        return;
    }
    m += Vector3{0, scroll_ * 0.05f, 0};
    scroll_ *= 1 - SpringLerp(20, dt);
    if (glm::length(Vector2{m.x, m.y}) > 0.01f || start) {
        start = false;
        Vector3 step = SpringDampen(m, 9, dt);
        momentum_ = {m.x, m.y};
        transform()->setLocalPosition(transform()->localPosition() + step);
        // Measured afresh, since no press may have filled the bounds yet.
        RecalculateBounds();
        if (ConstrainToBounds(dragEffect == DragEffect::None) && dragEffect != DragEffect::MomentumAndSpring)
            momentum_ = {0, 0};
    } else {
        SpringDampen(m, 9, dt);
        momentum_ = {m.x, m.y};
    }
}

}  // namespace eng::ui
