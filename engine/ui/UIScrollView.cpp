/*
 * Scrolls content by moving this object and shifting the panel's clip offset the opposite way.
 * Drag moves it directly and builds momentum, Scroll stores wheel input, and LateUpdate turns both
 * into movement once the finger is up. After a move the scroll bars and value are recomputed from
 * the content bounds and clip region, while a bar changed by the user comes back through
 * OnScrollBar to SetDragAmount. ignoreScrollBars_ breaks that circle, so code that writes to the
 * bars must hold it set.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RealTime.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollBar.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIScrollView) {
    ENG_FIELD(movement);
    ENG_FIELD(dragEffect);
    ENG_FIELD(restrictWithinPanel);
    ENG_FIELD(disableDragIfFits);
    ENG_FIELD(smoothDragStart);
    ENG_FIELD(scrollWheelFactor);
    ENG_FIELD(momentumAmount);
    ENG_FIELD(customMovement);
    ENG_FIELD(horizontalScrollBar);
    ENG_FIELD(verticalScrollBar);
    ENG_FIELD(value);
}

namespace {
// Virtual pixels of momentum per unit of pending wheel scroll.
constexpr float kWheelPixels = 20;
}

UIPanel* UIScrollView::panel() const {
    // The fallback lookup serves calls made before Awake has filled the cached reference.
    if (UIPanel* p = panel_.get()) return p;
    return gameObject()->GetComponent<UIPanel>();
}

void UIScrollView::Awake() {
    panel_ = gameObject()->GetComponent<UIPanel>();
    if (!panel_) Log::error("ui", "scroll view " + gameObject()->name() + " needs a UIPanel on its object");
}

void UIScrollView::OnEnable() {
    // The listener holds a Ref rather than a raw pointer, so a bar that outlives this view finds
    // it empty and does nothing.
    Ref<UIScrollView> self(this);
    auto hook = [self] {
        if (UIScrollView* s = self.get()) s->OnScrollBar();
    };
    // The hooked bar is remembered apart from the public field, so OnDisable unsubscribes from the
    // right bar even if the field was reassigned meanwhile.
    if (UIProgressBar* h = horizontalScrollBar.get()) hSub_ = h->onChange.Add(hook), hHooked_ = h;
    if (UIProgressBar* v = verticalScrollBar.get()) vSub_ = v->onChange.Add(hook), vHooked_ = v;
}

void UIScrollView::OnDisable() {
    if (UIProgressBar* h = hHooked_.get()) h->onChange.Remove(hSub_);
    if (UIProgressBar* v = vHooked_.get()) v->onChange.Remove(vSub_);
    hHooked_ = vHooked_ = nullptr;
}

void UIScrollView::Start() { UpdateScrollbars(true); }

// Bounds are in this object's own space, so scrolling leaves them unchanged and moves the clip
// region instead. Widgets on the object itself do not count, and inactive children are skipped.
Bounds2 UIScrollView::bounds() const {
    Bounds2 b;
    const Transform* self = transform();
    for (Transform* child : self->children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        Bounds2 cb = WidgetBounds(*child->gameObject(), self);
        if (!cb.valid) continue;
        b.Encapsulate(cb.min);
        b.Encapsulate(cb.max);
    }
    return b;
}

bool UIScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted || (movement == Movement::Custom && customMovement.x != 0);
}

bool UIScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted || (movement == Movement::Custom && customMovement.y != 0);
}

bool UIScrollView::shouldMoveHorizontally() const {
    UIPanel* p = panel();
    Bounds2 b = bounds();
    if (!p || !b.valid) return false;
    // Softness takes a band off both sides: a region 300 wide with softness 10 leaves 280. The
    // small margin keeps rounding from making fitting content scrollable.
    float view = p->finalClipRegion().z - (p->hasClipping() ? 2 * p->clipSoftness.x : 0);
    return b.size().x > view + 0.01f;
}

bool UIScrollView::shouldMoveVertically() const {
    UIPanel* p = panel();
    Bounds2 b = bounds();
    if (!p || !b.valid) return false;
    float view = p->finalClipRegion().w - (p->hasClipping() ? 2 * p->clipSoftness.y : 0);
    return b.size().y > view + 0.01f;
}

Vector3 UIScrollView::Filter(Vector3 o) const {
    switch (movement) {
        case Movement::Horizontal: return {o.x, 0, 0};
        case Movement::Vertical: return {0, o.y, 0};
        case Movement::Custom: return {o.x * customMovement.x, o.y * customMovement.y, 0};
        case Movement::Unrestricted: return {o.x, o.y, 0};
    }
    return o;
}

void UIScrollView::MoveRelative(const Vector3& rel) {
    // Moving by +30 in x adds 30 to the position and takes 30 from the clip offset, so for an
    // unscaled, unrotated object the region stays where it was in the parent's space.
    transform()->setLocalPosition(transform()->localPosition() + rel);
    if (UIPanel* p = panel()) {
        ignoreScrollBars_ = true;  // the clip move below must not feed back through the bars
        p->setClipOffset(p->clipOffset() - Vector2{rel.x, rel.y});
        ignoreScrollBars_ = false;
    }
    UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(const Vector3& worldOffset) {
    Transform* parent = transform()->parent();
    // Subtracting the transformed origin cancels the parent's translation, leaving a displacement
    // instead of a point.
    Vector3 a = parent ? parent->InverseTransformPoint(worldOffset) : worldOffset;
    Vector3 b = parent ? parent->InverseTransformPoint({0, 0, 0}) : Vector3{0};
    MoveRelative(a - b);
}

bool UIScrollView::RestrictWithinBounds(bool instant) { return RestrictWithinBounds(instant, true, true); }

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    UIPanel* p = panel();
    Bounds2 b = bounds();
    if (!p || !b.valid) return false;
    Vector2 c = p->CalculateConstrainOffset(b.min, b.max);
    if (!horizontal) c.x = 0;
    if (!vertical) c.y = 0;
    // Offsets this small count as in place. Without the threshold, rounding could start a
    // correction again and again.
    if (glm::length(c) <= 0.1f) return false;
    // The spring path returns true although the content has not moved yet, and it leaves momentum
    // and pending scroll alone.
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        SpringPanel::Begin(gameObject(), transform()->localPosition() + Vector3{c.x, c.y, 0}, 13);
    } else {
        MoveRelative({c.x, c.y, 0});
        // Momentum stops only on the corrected axis, so content hitting a side edge keeps gliding
        // vertically.
        if (std::abs(c.x) > 0.01f) momentum_.x = 0;
        if (std::abs(c.y) > 0.01f) momentum_.y = 0;
        scroll_ = 0;
    }
    return true;
}

void UIScrollView::DisableSpring() {
    if (auto* s = gameObject()->GetComponent<SpringPanel>()) s->setEnabled(false);
}

void UIScrollView::Press(bool pressed) {
    if (!isActiveAndEnabled()) return;
    if (disableDragIfFits && !shouldMoveHorizontally() && !shouldMoveVertically()) return;
    pressed_ = pressed;
    if (pressed) {
        TouchState* t = UIEventSystem::currentTouch();
        UICamera* cam = UICamera::FindForLayer(gameObject()->layer());
        if (t && cam) lastPos_ = cam->ScreenToWorld(t->position);
        // A new touch takes over from whatever still moves the content: momentum, pending wheel
        // scroll and a running spring.
        momentum_ = {0, 0, 0};
        scroll_ = 0;
        dragStarted_ = false;
        DisableSpring();
        return;
    }
    // On release, content past an end is brought back at once with DragEffect::None. The axes the
    // view cannot move along are left out.
    if (restrictWithinPanel && panel() && panel()->constrains())
        RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically());
    if (dragStarted_) {
        dragStarted_ = false;
        // This arms onDragFinished, which LateUpdate raises after the content has settled. A press
        // without a drag does not arm it.
        notifiedFinished_ = false;
    }
}

void UIScrollView::Drag() {
    if (!isActiveAndEnabled() || !pressed_) return;
    TouchState* t = UIEventSystem::currentTouch();
    if (!t) return;
    t->clickNotification = ClickNotification::BasedOnDelta;
    // With smoothDragStart the first call only announces the drag and its delta is dropped, so the
    // content starts moving on the second.
    if (smoothDragStart && !dragStarted_) {
        dragStarted_ = true;
        onDragStarted();
        return;
    }
    if (!dragStarted_) {
        dragStarted_ = true;
        onDragStarted();
    }
    UICamera* cam = UICamera::FindForLayer(gameObject()->layer());
    if (!cam) return;
    lastPos_ = cam->ScreenToWorld(t->position);
    // The finger's move in the parent's space.
    Vector3 world{t->delta.x * cam->worldPerPixel(), t->delta.y * cam->worldPerPixel(), 0};
    Transform* parent = transform()->parent();
    Vector3 offset = parent ? parent->InverseTransformPoint(world) - parent->InverseTransformPoint({0, 0, 0}) : world;
    offset = Filter(offset);
    if (dragEffect == DragEffect::MomentumAndSpring && restrictWithinPanel && panel()) {
        // Past an end the content follows the finger half as far.
        Bounds2 b = bounds();
        if (b.valid) {
            // The excess is measured before this move: with the content already past the end, a 10
            // pixel move becomes 5.
            Vector2 c = panel()->CalculateConstrainOffset(b.min, b.max);
            if (std::abs(c.x) > 0.1f) offset.x *= 0.5f;
            if (std::abs(c.y) > 0.1f) offset.y *= 0.5f;
        }
    }
    // With momentumAmount 50, a move of 10 adds 10 * 0.5 * 0.67 = 3.35. LateUpdate decays this
    // while the finger is down, so a finger held still before release gives little throw.
    momentum_ = momentum_ + (offset * (0.01f * momentumAmount)) * 0.67f;
    MoveRelative(offset);
    // The other drag effects stop hard at the ends, and the momentum is cleared so nothing pushes
    // on after release.
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring && panel() && panel()->constrains())
        if (RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically())) momentum_ = {0, 0, 0};
}

void UIScrollView::Scroll(float delta) {
    if (!isActiveAndEnabled() || scrollWheelFactor == 0) return;
    DisableSpring();
    // Wheel input only adds up here; LateUpdate feeds it into momentum over the following frames.
    scroll_ += delta * scrollWheelFactor;
}

void UIScrollView::LateUpdate() {
    const float dt = RealTime::deltaTime();
    if (pressed_) {
        // The returned distance is ignored because Drag moves the content while pressed. Only the
        // decay of the momentum matters here.
        SpringDampen(momentum_, 9, dt);
        return;
    }
    if (scroll_ != 0) {
        // Vertical movement takes the wheel when both axes are free. A positive amount lowers the
        // content, which brings the view nearer its top.
        if (canMoveVertically()) momentum_.y -= scroll_ * kWheelPixels;
        else if (canMoveHorizontally()) momentum_.x += scroll_ * kWheelPixels;
        // The remainder shrinks each frame and pushes again on the next, which spreads one wheel
        // step out. The cutoff below ends the tail.
        scroll_ *= 1 - SpringLerp(20, dt);
        if (std::abs(scroll_) < 0.001f) scroll_ = 0;
    }
    if (glm::length(momentum_) > 0.0001f) {
        // SpringDampen also reduces momentum_ in place. At strength 9 a frame of 16 ms keeps about
        // 0.87 of it.
        Vector3 step = SpringDampen(momentum_, 9, dt);
        MoveRelative(Filter(step));
        onMomentumMove();
        if (restrictWithinPanel && panel() && panel()->constrains())
            RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically());
        if (glm::length(momentum_) <= 0.0001f) momentum_ = {0, 0, 0};
        // The finish check below waits for a frame without momentum.
        return;
    }
    momentum_ = {0, 0, 0};
    if (!notifiedFinished_) {
        auto* spring = gameObject()->GetComponent<SpringPanel>();
        // A spring still pulling the content back delays the event, so listeners hear of the end
        // when the content is at rest.
        if (!spring || !spring->enabled()) {
            notifiedFinished_ = true;
            onDragFinished();
        }
    }
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    UIPanel* p = panel();
    Bounds2 b = bounds();
    // Content with no extent on either axis is left where it is, even if the other axis could
    // scroll.
    if (!p || !b.valid || b.min.x == b.max.x || b.min.y == b.max.y) return;
    Vector4 clip = p->finalClipRegion();
    float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
    // These are the limits for the centre of the view. Content from 0 to 1000 under a view 300
    // wide lets the centre run from 150 to 850, so x = 0.5 puts it at 500.
    float left = b.min.x + hx, right = b.max.x - hx, bottom = b.min.y + hy, top = b.max.y - hy;
    if (p->hasClipping()) {
        // Softness lets the view go that much further at each end, so the content's edge clears
        // the fade band.
        left -= p->clipSoftness.x, right += p->clipSoftness.x;
        bottom -= p->clipSoftness.y, top += p->clipSoftness.y;
    }
    float ox = left + (right - left) * x;
    // The vertical share counts down from the top: 0 shows the top of the content and 1 the
    // bottom.
    float oy = top + (bottom - top) * y;
    Vector3 rel{canMoveHorizontally() ? clip.x - ox : 0, canMoveVertically() ? clip.y - oy : 0, 0};
    bool saved = ignoreScrollBars_;
    if (!updateScrollbars) ignoreScrollBars_ = true;
    transform()->setLocalPosition(transform()->localPosition() + rel);
    p->setClipOffset(p->clipOffset() - Vector2{rel.x, rel.y});
    // The earlier flag returns before the refresh, since UpdateScrollbars does nothing while it is
    // set. Restoring it rather than clearing it keeps an outer caller's block in force.
    ignoreScrollBars_ = saved;
    if (updateScrollbars) UpdateScrollbars(false);
}

void UIScrollView::ResetPosition() {
    // The first pass moves to the top left with the bars held off. The second measures again from
    // there and then updates the bars.
    SetDragAmount(0, 0, false);
    SetDragAmount(0, 0, true);
}

void UIScrollView::setValue(float v) {
    // Listeners run before the field is written, so one that reads value still sees the old
    // number. The content does not move here.
    if (!onValuseChange.empty()) onValuseChange.raise(v);
    value = v;
}

void UIScrollView::UpdateValue() {
    UIPanel* p = panel();
    if (!p) return;
    Bounds2 b = bounds();
    float v = 0;
    if (b.valid) {
        Vector4 clip = p->finalClipRegion();
        auto clamp01 = [](float f) { return std::clamp(f, 0.0f, 1.0f); };
        if (movement == Movement::Vertical) {
            float size = b.max.y - b.min.y;
            float below = clamp01((clip.y - clip.w / 2 - b.min.y) / size);
            float above = clamp01((b.max.y - (clip.y + clip.w / 2)) / size);
            // With 0.2 of the content below the view and 0.6 above, v is 1 - 0.2 / 0.8 = 0.75. At
            // the top it is 0, and content that fits also gives 0.
            v = below + above <= 0.001f ? 0 : 1 - below / (below + above);
        } else {
            float size = b.max.x - b.min.x;
            float left = clamp01((clip.x - clip.z / 2 - b.min.x) / size);
            float right = clamp01((b.max.x - (clip.x + clip.z / 2)) / size);
            v = left + right > 0.001f ? left / (left + right) : 0;
        }
        // Content without extent along the axis gives no share at all.
        if (std::isnan(v)) v = 0;
    }
    if (!onValuseChange.empty()) onValuseChange.raise(v);
    value = v;
}

void UIScrollView::Myscroll(float v) {
    // The share drives the one axis of a purely horizontal or vertical view; other movement modes
    // go back to the top left. Bars and value are not refreshed by this call.
    if (movement == Movement::Horizontal) SetDragAmount(v, 0, false);
    else if (movement == Movement::Vertical) SetDragAmount(0, v, false);
    else SetDragAmount(0, 0, false);
}

void UIScrollView::UpdateScrollbars(bool) {
    if (ignoreScrollBars_) return;
    UIPanel* p = panel();
    // The value is refreshed even when no scroll bar is attached.
    if (p) UpdateValue();
    Bounds2 b = bounds();
    if (!p || !b.valid) return;
    Vector4 clip = p->finalClipRegion();
    // Setting a bar raises its onChange, which calls OnScrollBar. The flag makes that return
    // instead of moving the content again.
    ignoreScrollBars_ = true;
    // With 1000 of content, 100 before the view and 600 after, the shares are 0.1 and 0.6: the
    // value is 0.1 / 0.7 = 0.14 and the bar size 0.3. Content that fits gives value 0 and a full
    // bar.
    auto share = [](float before, float after, float size, bool fromEnd) {
        // before/after: how much content lies past each end of the view.
        float a = size > 0 ? std::clamp(before / size, 0.0f, 1.0f) : 0;
        float c = size > 0 ? std::clamp(after / size, 0.0f, 1.0f) : 0;
        float pad = a + c;
        float v = pad > 0.001f ? (fromEnd ? 1 - c / pad : a / pad) : 0;
        return std::pair<float, float>{v, 1 - pad};
    };
    if (UIProgressBar* h = horizontalScrollBar.get()) {
        auto [v, bar] = share((clip.x - clip.z * 0.5f) - b.min.x, b.max.x - (clip.x + clip.z * 0.5f), b.size().x, false);
        if (auto* sb = dynamic_cast<UIScrollBar*>(h)) sb->setBarSize(bar);
        h->setValue(v);
    }
    if (UIProgressBar* vb = verticalScrollBar.get()) {
        // A vertical view reads 0 at the top of its content.
        auto [v, bar] = share(b.max.y - (clip.y + clip.w * 0.5f), (clip.y - clip.w * 0.5f) - b.min.y, b.size().y, false);
        if (auto* sb = dynamic_cast<UIScrollBar*>(vb)) sb->setBarSize(bar);
        vb->setValue(v);
    }
    ignoreScrollBars_ = false;
}

void UIScrollView::OnScrollBar() {
    if (ignoreScrollBars_) return;
    float x = horizontalScrollBar ? horizontalScrollBar->value() : 0;
    float y = verticalScrollBar ? verticalScrollBar->value() : 0;
    // A missing bar counts as 0. The bars are not written back, as they are the source of this
    // move.
    SetDragAmount(x, y, false);
}

}  // namespace eng::ui
