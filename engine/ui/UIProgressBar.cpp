/*
 * Keeps a value from 0 to 1 and shows it by resizing or filling a foreground and placing a thumb.
 * setValue cleans the number, redraws, then tells the subclass hook before the onChange listeners.
 * ScreenToValue goes the other way, from a screen point to a share of the background, and leaves
 * storing the result to its caller.
 */
#include "engine/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIProgressBar) {
    ENG_FIELD(foregroundWidget);
    ENG_FIELD(backgroundWidget);
    ENG_FIELD(thumb);
    ENG_FIELD(fillDirection);
    ENG_FIELD(numberOfSteps);
    ENG_PROPERTY(value, value, setValue);
}

namespace {
UIProgressBar* g_current = nullptr;
}

UIProgressBar* UIProgressBar::current() { return g_current; }

float UIProgressBar::value() const { return value_; }

void UIProgressBar::setValue(float v) {
    // NaN would pass through clamp and never equal value_, so it is replaced first.
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps the stops are 0.25 apart: 0.4 gives 1.6, rounds to 2 and becomes 0.5.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / float(numberOfSteps - 1);
    // The same value still redraws, as sizes may have changed, but raises no event.
    if (v == value_) {
        ForceUpdate();
        return;
    }
    value_ = v;
    ForceUpdate();
    // Restoring the earlier bar keeps current() right when a listener sets another bar's value.
    UIProgressBar* saved = g_current;
    g_current = this;
    OnValueChanged();
    onChange();
    g_current = saved;
}

UIWidget* UIProgressBar::background() const {
    if (backgroundWidget) return backgroundWidget.get();
    return gameObject()->GetComponent<UIWidget>();
}

void UIProgressBar::Start() {
    if (UIWidget* fg = foregroundWidget.get()) {
        foregroundFullWidth_ = fg->width;
        foregroundFullHeight_ = fg->height;
    }
    ForceUpdate();
}

void UIProgressBar::ForceUpdate() {
    if (UIWidget* fg = foregroundWidget.get()) {
        if (auto* s = dynamic_cast<UISprite*>(fg); s && s->spriteType == UISprite::Type::Filled) {
            s->fillDirection = isHorizontal() ? UISprite::FillDirection::Horizontal : UISprite::FillDirection::Vertical;
            s->invert = isInverted();
            s->fillAmount = value_;
        } else {
            if (!foregroundFullWidth_) foregroundFullWidth_ = fg->width, foregroundFullHeight_ = fg->height;
            // A full width of 200 at value 0.25 gives 50. The size stops at 2 even at value 0.
            if (isHorizontal()) fg->width = std::max(2, int(std::lround(foregroundFullWidth_ * value_)));
            else fg->height = std::max(2, int(std::lround(foregroundFullHeight_ * value_)));
        }
    }
    UIWidget* bg = background();
    if (thumb && bg) {
        auto c = bg->localCorners();
        // Positions run from the left or bottom corner, so an inverted bar at 0.25 puts its thumb
        // at 0.75.
        float t = isInverted() ? 1 - value_ : value_;
        Vector3 local = isHorizontal() ? Vector3{c[0].x + (c[2].x - c[0].x) * t, (c[0].y + c[2].y) * 0.5f, 0}
                                       : Vector3{(c[0].x + c[2].x) * 0.5f, c[0].y + (c[2].y - c[0].y) * t, 0};
        Vector3 world = bg->transform()->TransformPoint(local);
        world.z = thumb->position().z;
        thumb->setPosition(world);
    }
}

float UIProgressBar::ScreenToValue(Vector2 screen) const {
    UIWidget* bg = background();
    UICamera* cam = bg ? UICamera::FindForLayer(bg->gameObject()->layer()) : nullptr;
    // Without a background or camera the present value comes back, so passing the result to
    // setValue changes nothing.
    if (!bg || !cam) return value_;
    Vector3 l = bg->transform()->InverseTransformPoint(cam->ScreenToWorld(screen));
    auto c = bg->localCorners();
    float t = isHorizontal() ? (c[2].x > c[0].x ? (l.x - c[0].x) / (c[2].x - c[0].x) : 0)
                             : (c[2].y > c[0].y ? (l.y - c[0].y) / (c[2].y - c[0].y) : 0);
    t = std::clamp(t, 0.0f, 1.0f);
    return isInverted() ? 1 - t : t;
}

}  // namespace eng::ui
