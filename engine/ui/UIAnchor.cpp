/*
 * Moves an object to a point on the bounding box of its container, in world space. Start and
 * Update both call Run, which measures and places, then AfterRun, which counts frames and may
 * switch the component off. A screen resize clears that count and switches it on again.
 */
#include "engine/ui/UIAnchor.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace eng::ui {

namespace {
// Runs of a run-once component before it switches itself off.
constexpr int kRunOnceRuns = 5;
}  // namespace

ENG_REGISTER(eng::ui::UIAnchor) {
    ENG_FIELD(uiCamera);
    ENG_FIELD(container);
    ENG_FIELD(side);
    ENG_FIELD(runOnlyOnce);
    ENG_FIELD(relativeOffset);
    ENG_FIELD(pixelOffset);
    ENG_FIELD(count);
}

std::array<Vector3, 4> UIAnchor::ContainerCorners(GameObject* container, UICamera* cam, const GameObject& self) {
    if (container) {
        if (auto* w = container->GetComponent<UIWidget>()) return w->worldCorners();
        if (auto* p = container->GetComponent<UIPanel>(); p && p->constrains()) return p->worldCorners();
    }
    // Also reached when the container has neither a widget nor a constraining panel.
    if (!cam) cam = UICamera::FindForLayer(self.layer());
    if (cam) return cam->worldCorners();
    // With no camera either, the box shrinks to the world origin.
    return {Vector3{0}, Vector3{0}, Vector3{0}, Vector3{0}};
}

void UIAnchor::Run() {
    auto c = ContainerCorners(container.get(), uiCamera.get(), *gameObject());
    // Taking the extremes makes corner order irrelevant; a rotated container is measured by its
    // upright box.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    float mx = (x0 + x1) * 0.5f, my = (y0 + y1) * 0.5f;
    float x = mx, y = my;
    switch (side) {
        case Side::BottomLeft: x = x0, y = y0; break;
        case Side::Left: x = x0; break;
        case Side::TopLeft: x = x0, y = y1; break;
        case Side::Top: y = y1; break;
        case Side::TopRight: x = x1, y = y1; break;
        case Side::Right: x = x1; break;
        case Side::BottomRight: x = x1, y = y0; break;
        case Side::Bottom: y = y0; break;
        case Side::Center: break;
    }
    // A box 200 wide with relativeOffset.x = 0.1 shifts the object by 20 world units.
    x += (x1 - x0) * relativeOffset.x;
    y += (y1 - y0) * relativeOffset.y;
    Vector3 world{x, y, transform()->position().z};
    // Pixel offsets are virtual pixels of the parent's space.
    if (Transform* p = transform()->parent()) world += p->TransformVector({pixelOffset.x, pixelOffset.y, 0});
    else world += Vector3{pixelOffset.x, pixelOffset.y, 0};
    // Skips the write when the object is already in place.
    if (transform()->position() != world) transform()->setPosition(world);
}

void UIAnchor::Start() {
    if (!subscribed_) {
        subscribed_ = true;
        // The handler holds a Ref, not this, and checks it before each use.
        Ref<UIAnchor> self(this);
        resizeSub_ = UIRoot::onScreenResize().Add([self] {
            if (UIAnchor* a = self.get()) a->OnScreenResize();
        });
    }
    Run();
    AfterRun();
}

void UIAnchor::Update() {
    Run();
    AfterRun();
}

// The start run and the frame's own run count once together, so the runs fall on
// five consecutive frames.
void UIAnchor::AfterRun() {
    if (!runOnlyOnce) return;
    if (Time::frameCount() == countedFrame_) return;
    countedFrame_ = Time::frameCount();
    if (++count >= kRunOnceRuns) setEnabled(false);
}

void UIAnchor::OnScreenResize() {
    if (!runOnlyOnce) return;
    count = 0;
    // Matches no counted frame, so a resize later in an already counted frame still lets the next
    // run count.
    countedFrame_ = UINT64_MAX;
    setEnabled(true);
}

void UIAnchor::OnDestroy() {
    if (subscribed_) UIRoot::onScreenResize().Remove(resizeSub_);
}

}  // namespace eng::ui
