/*
 * Works out the rectangle a panel shows and measures points and content against it. Corners,
 * visibility and constraining start from finalClipRegion, which is computed afresh on each call,
 * so a changed offset or base region takes effect at once. A region is stored as centre and size,
 * so its edges lie half a size from the centre.
 */
#include "engine/ui/UIPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/UICamera.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIPanel) {
    ENG_FIELD(depth);
    ENG_FIELD(clipping);
    ENG_FIELD(baseClipRegion);
    ENG_FIELD(clipSoftness);
    ENG_PROPERTY(alpha, alpha, setAlpha);
    ENG_PROPERTY(clipOffset, clipOffset, setClipOffset);
}

void UIPanel::setClipOffset(Vector2 o) {
    // An unchanged offset raises nothing, so a listener that writes the same offset back does not
    // loop.
    if (o == clipOffset_) return;
    clipOffset_ = o;
    onClipMove(this);
}

Vector4 UIPanel::finalClipRegion() const {
    if (clipping != Clipping::None)
        return {baseClipRegion.x + clipOffset_.x, baseClipRegion.y + clipOffset_.y, baseClipRegion.z, baseClipRegion.w};
    // The camera's view brought into this panel's space.
    UICamera* cam = gameObject() ? UICamera::FindForLayer(gameObject()->layer()) : nullptr;
    if (!cam) return {0, 0, 0, 0};
    auto wc = cam->worldCorners();
    Vector3 a = transform()->InverseTransformPoint(wc[0]);
    Vector3 b = transform()->InverseTransformPoint(wc[2]);
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::array<Vector3, 4> UIPanel::localCorners() const {
    Vector4 r = finalClipRegion();
    float x0 = r.x - r.z * 0.5f, x1 = r.x + r.z * 0.5f, y0 = r.y - r.w * 0.5f, y1 = r.y + r.w * 0.5f;
    return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

bool UIPanel::IsVisible(const Vector3& worldPoint) const {
    for (const UIPanel* p = this; p;) {
        if (p->hasClipping()) {
            Vector3 l = p->transform()->InverseTransformPoint(worldPoint);
            Vector4 r = p->finalClipRegion();
            if (l.x < r.x - r.z * 0.5f || l.x > r.x + r.z * 0.5f || l.y < r.y - r.w * 0.5f || l.y > r.y + r.w * 0.5f)
                return false;
        }
        // The search goes on from the parent object, since starting at this one would find the
        // same panel again.
        Transform* up = p->transform()->parent();
        p = up ? up->gameObject()->GetComponentInParent<UIPanel>(true) : nullptr;
    }
    return true;
}

Vector2 UIPanel::ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea) {
    // Content larger than the area may move as far as keeps the area covered.
    Vector2 content = maxRect - minRect, area = maxArea - minArea;
    // Content 500 wide over an area 0..300 widens the area to -200..500. Content at -250..250 then
    // gets an offset of +50 and ends at -200..300, flush with the right edge, while content at
    // -100..400 already covers the area and stays.
    for (int k = 0; k < 2; ++k) {
        if (content[k] > area[k]) {
            float diff = content[k] - area[k];
            minArea[k] -= diff;
            maxArea[k] += diff;
        }
    }
    Vector2 offset{0, 0};
    for (int k = 0; k < 2; ++k) {
        if (minRect[k] < minArea[k]) offset[k] += minArea[k] - minRect[k];
        if (maxRect[k] > maxArea[k]) offset[k] -= maxRect[k] - maxArea[k];
    }
    return offset;
}

Vector2 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    Vector4 r = finalClipRegion();
    Vector2 minArea{r.x - r.z * 0.5f, r.y - r.w * 0.5f}, maxArea{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    // The fade band counts as outside, so constrained content comes to rest clear of it.
    if (hasClipping()) {
        minArea += clipSoftness;
        maxArea -= clipSoftness;
    }
    return ConstrainRect(min, max, minArea, maxArea);
}

}  // namespace eng::ui
