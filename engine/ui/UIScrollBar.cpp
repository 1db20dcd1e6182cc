#include "engine/ui/UIScrollBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIWidget.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIScrollBar) { ENG_PROPERTY(barSize, barSize, setBarSize); }

void UIScrollBar::setBarSize(float s) {
    s = std::clamp(std::isnan(s) ? 1.0f : s, 0.0f, 1.0f);
    if (s == barSize_) return;
    barSize_ = s;
    ForceUpdate();
}

void UIScrollBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget.get();
    UIWidget* bg = background();
    if (!fg || !bg) return;
    // The bar covers barSize of the track, its start at value x (1 - barSize).
    auto c = bg->localCorners();
    float len = isHorizontal() ? c[2].x - c[0].x : c[2].y - c[0].y;
    float bar = std::max(len * barSize_, 2.0f);
    // Value 0 is the left end of a horizontal bar and the top of a vertical one.
    const float t = value_;
    float start = (len - bar) * t;
    Vector3 local;
    if (isHorizontal()) {
        fg->width = int(std::lround(bar));
        fg->height = bg->height;
        local = {c[0].x + start + bar * 0.5f, (c[0].y + c[2].y) * 0.5f, 0};
    } else {
        fg->height = int(std::lround(bar));
        fg->width = bg->width;
        // Vertical bars start at the top.
        local = {(c[0].x + c[2].x) * 0.5f, c[2].y - start - bar * 0.5f, 0};
    }
    fg->pivot = Pivot::Center;
    Vector3 world = bg->transform()->TransformPoint(local);
    world.z = fg->transform()->position().z;
    if (fg->gameObject() != gameObject()) fg->transform()->setPosition(world);
}

void UIScrollBar::OnPress(bool pressed) {
    if (!pressed) return;
    TouchState* t = UIEventSystem::currentTouch();
    if (!t) return;
    float raw = ScreenToValue(t->position);
    float fromBottomOrLeft = isInverted() ? 1 - raw : raw;
    float v = isHorizontal() ? fromBottomOrLeft : 1 - fromBottomOrLeft;
    // Centre the bar on the finger.
    float range = 1 - barSize_;
    setValue(range > 0 ? std::clamp((v - barSize_ * 0.5f) / range, 0.0f, 1.0f) : 0.0f);
}

void UIScrollBar::OnDrag(Vector2) { OnPress(true); }

}  // namespace eng::ui
