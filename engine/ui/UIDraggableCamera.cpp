/*
 * Moves a camera by drags, momentum and wheel turns, and keeps its view within the bounds of a set
 * of widgets. Press measures the bounds and clears old motion, Drag moves the camera and builds
 * momentum, and Update spends that momentum once the touch is released. Both moving paths end in
 * ConstrainToBounds, which either jumps back or starts a spring.
 */
#include "engine/ui/UIDraggableCamera.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RealTime.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIDraggableCamera) {
    ENG_FIELD(rootForBounds);
    ENG_FIELD(scale);
    ENG_FIELD(scrollWheelFactor);
    ENG_FIELD(dragEffect);
    ENG_FIELD(smoothDragStart);
    ENG_FIELD(momentumAmount);
}

void UIDraggableCamera::Awake() {
    cam_ = gameObject()->GetComponent<UICamera>();
    if (!rootForBounds) {
        Log::error("ui", transform()->Path() + " needs the 'Root For Bounds' parameter to be set");
        setEnabled(false);
    }
}

void UIDraggableCamera::Start() { root_ = gameObject()->GetComponentInParent<UIRoot>(true); }

void UIDraggableCamera::RecalculateBounds() {
    bounds_ = rootForBounds ? WidgetBounds(*rootForBounds->gameObject(), nullptr) : Bounds2{};
}

Vector3 UIDraggableCamera::CalculateConstrainOffset() const {
    UICamera* cam = cam_.get();
    if (!cam || !bounds_.valid) return {0, 0, 0};
    auto c = cam->worldCorners();
    Vector2 offset = UIPanel::ConstrainRect(bounds_.min, bounds_.max, {c[0].x, c[0].y}, {c[2].x, c[2].y});
    return {offset.x, offset.y, 0};
}

bool UIDraggableCamera::ConstrainToBounds(bool immediate) {
    if (!rootForBounds) return false;
    Vector3 offset = CalculateConstrainOffset();
    // Zero means the view is already inside; returning false tells callers to keep their momentum.
    if (glm::length(offset) <= 0) return false;
    if (immediate) {
        transform()->setPosition(transform()->position() - offset);
    } else {
        auto* sp = SpringPosition::Begin(gameObject(), transform()->position() - offset, 13);
        sp->worldSpace = true;
        sp->ignoreTimeScale = true;
    }
    return true;
}

void UIDraggableCamera::Press(bool isPressed) {
    if (isPressed) dragStarted_ = false;
    if (!rootForBounds) return;
    pressed_ = isPressed;
    if (isPressed) {
        RecalculateBounds();
        momentum_ = {0, 0};
        scroll_ = 0;
        // A spring still running from the last release would pull against the finger.
        if (auto* sp = gameObject()->GetComponent<SpringPosition>()) sp->setEnabled(false);
    } else if (dragEffect == DragEffect::MomentumAndSpring) {
        ConstrainToBounds(false);
    }
}

void UIDraggableCamera::Drag(Vector2 delta) {
    // The first drag event of a press is swallowed, so the camera doesn't jump by the distance
    // covered before the drag began.
    if (smoothDragStart && !dragStarted_) {
        dragStarted_ = true;
        return;
    }
    if (TouchState* t = UIEventSystem::currentTouch()) t->clickNotification = ClickNotification::BasedOnDelta;
    // Screen pixels become virtual pixels, so the plane keeps pace with the finger at any
    // resolution.
    if (root_) delta *= root_->pixelSizeAdjustment();
    // The camera moves against the finger: the plane seems to follow it.
    Vector2 offset{-delta.x * scale.x, -delta.y * scale.y};
    // Virtual pixels of the camera's parent space.
    Vector3 p = transform()->localPosition();
    transform()->setLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
    // An offset of 10 with momentumAmount 35 adds 10 * 0.35 * 0.67 = 2.345.
    momentum_ = momentum_ + offset * (0.01f * momentumAmount) * 0.67f;
    // MomentumAndSpring may overshoot while dragging and is pulled back on release; the other
    // effects stop at the edge.
    if (dragEffect != DragEffect::MomentumAndSpring && ConstrainToBounds(true)) {
        momentum_ = {0, 0};
        scroll_ = 0;
    }
}

void UIDraggableCamera::Scroll(float delta) {
    if (!isActiveAndEnabled()) return;
    // Only accumulates; Update feeds it into vertical momentum.
    scroll_ += delta * scrollWheelFactor;
}

void UIDraggableCamera::Update() {
    const float dt = RealTime::deltaTime();
    // Momentum fades while the touch is held without moving the camera, so pausing before release
    // shortens the glide.
    if (pressed_) {
        Vector3 m{momentum_, 0};
        SpringDampen(m, 9, dt);
        momentum_ = {m.x, m.y};
        return;
    }
    momentum_ += Vector2{0, scroll_ * 0.05f};
    scroll_ *= 1 - SpringLerp(20, dt);
    if (glm::length(momentum_) > 0.01f) {
        Vector3 m{momentum_, 0};
        Vector3 step = SpringDampen(m, 9, dt);
        momentum_ = {m.x, m.y};
        Vector3 p = transform()->localPosition();
        transform()->setLocalPosition(p + step);
        RecalculateBounds();
        // None jumps back, the others spring. MomentumAndSpring keeps its momentum while
        // returning; the rest lose it at the edge.
        if (ConstrainToBounds(dragEffect == DragEffect::None) && dragEffect != DragEffect::MomentumAndSpring) momentum_ = {0, 0};
    } else {
        Vector3 m{momentum_, 0};
        SpringDampen(m, 9, dt);
        momentum_ = {m.x, m.y};
    }
}

}  // namespace eng::ui
