/*
 * Measures a container in the parent's space and derives the widget's size, or the object's scale,
 * from it. Start and Update both call Run and then AfterRun, which counts frames and disables a
 * run-once component after the fifth. The resize subscription made in Start lasts until OnDestroy,
 * so it still reaches a component that has switched itself off and can enable it again.
 */
#include "engine/ui/UIStretch.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace eng::ui {

namespace {
// Runs of a run-once component before it switches itself off.
constexpr int kRunOnceRuns = 5;
}  // namespace

ENG_REGISTER(eng::ui::UIStretch) {
    ENG_FIELD(uiCamera);
    ENG_FIELD(container);
    ENG_FIELD(style);
    ENG_FIELD(runOnlyOnce);
    ENG_FIELD(relativeSize);
    ENG_FIELD(initialSize);
    ENG_FIELD(borderPadding);
    ENG_FIELD(count);
}

void UIStretch::Run() {
    if (style == Style::None) return;
    auto c = UIAnchor::ContainerCorners(container.get(), uiCamera.get(), *gameObject());
    // The container's size in the space the widget is measured in (its parent's).
    Transform* space = transform()->parent();
    std::array<Vector3, 4> l = c;
    if (space)
        for (auto& v : l) v = space->InverseTransformPoint(v);
    // Corners 0 and 2 are opposite ones; the absolute value keeps the size positive when the
    // parent's space is mirrored.
    float rw = std::abs(l[2].x - l[0].x), rh = std::abs(l[2].y - l[0].y);
    auto* w = gameObject()->GetComponent<UIWidget>();
    // Starting from the present size lets Horizontal and Vertical leave the other axis alone.
    // Padding comes off once per axis, not per side: half of a 400-wide container less a padding
    // of 20 gives 180.
    Vector2 size = w ? w->localSize() : Vector2{transform()->localScale().x, transform()->localScale().y};
    switch (style) {
        case Style::Horizontal: size.x = relativeSize.x * rw - borderPadding.x; break;
        case Style::Vertical: size.y = relativeSize.y * rh - borderPadding.y; break;
        case Style::Both:
            size.x = relativeSize.x * rw - borderPadding.x;
            size.y = relativeSize.y * rh - borderPadding.y;
            break;
        case Style::BasedOnHeight:
            size.x = relativeSize.x * rh - borderPadding.x;
            size.y = relativeSize.y * rh - borderPadding.y;
            break;
        case Style::FillKeepingRatio:
        case Style::FitInternalKeepingRatio: {
            float ratio = initialSize.y > 0 ? initialSize.x / initialSize.y : 1;
            float screenRatio = rh > 0 ? rw / rh : 1;
            // Picks the axis that sets the size. For initialSize 100x50 (ratio 2) in a 400x300
            // container (ratio 1.33), filling goes by height and gives 600x300, which overflows
            // sideways; fitting goes by width and gives 400x200.
            bool byHeight = (style == Style::FillKeepingRatio) == (ratio < screenRatio) ? false : true;
            if (byHeight) {
                size.y = rh * relativeSize.y;
                size.x = size.y * ratio;
            } else {
                size.x = rw * relativeSize.x;
                size.y = size.x / ratio;
            }
            break;
        }
        case Style::None: break;
    }
    if (w) w->SetDimensions(int(std::lround(size.x)), int(std::lround(size.y)));
    else transform()->setLocalScale({size.x, size.y, transform()->localScale().z});
}

void UIStretch::Start() {
    // Subscribes once even if Start runs again, since OnDestroy removes only the one id kept.
    if (!subscribed_) {
        subscribed_ = true;
        Ref<UIStretch> self(this);
        resizeSub_ = UIRoot::onScreenResize().Add([self] {
            if (UIStretch* s = self.get()) s->OnScreenResize();
        });
    }
    Run();
    AfterRun();
}

void UIStretch::Update() {
    Run();
    AfterRun();
}

// The start run and the frame's own run count once together, so the runs fall on
// five consecutive frames.
void UIStretch::AfterRun() {
    if (!runOnlyOnce) return;
    if (Time::frameCount() == countedFrame_) return;
    countedFrame_ = Time::frameCount();
    if (++count >= kRunOnceRuns) setEnabled(false);
}

void UIStretch::OnScreenResize() {
    // A component that runs every frame needs no re-arming. For the others, UINT64_MAX matches no
    // real frame, so the next run counts even within a frame already counted.
    if (!runOnlyOnce) return;
    count = 0;
    countedFrame_ = UINT64_MAX;
    setEnabled(true);
}

void UIStretch::OnDestroy() {
    if (subscribed_) UIRoot::onScreenResize().Remove(resizeSub_);
}

}  // namespace eng::ui
