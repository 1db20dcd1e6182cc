/*
 * Converts between world space and screen pixels for an orthographic view, and keeps a list of
 * enabled cameras for lookups by layer. Both conversions derive one units-per-pixel factor from
 * the viewport height, so they undo each other for points on the camera's plane. OnEnable and
 * OnDisable maintain the list, which All filters and sorts on each call.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UICamera) {
    ENG_FIELD(orthographicSize);
    ENG_FIELD(rect);
    ENG_FIELD(depth);
    ENG_FIELD(cullingMask);
    ENG_FIELD(eventReceiverMask);
}

namespace {
std::vector<Ref<UICamera>>& cameras() {
    static std::vector<Ref<UICamera>> list;
    return list;
}
}  // namespace

void UICamera::OnEnable() { cameras().emplace_back(this); }
void UICamera::OnDisable() {
    // Also drops references whose camera is gone.
    std::erase_if(cameras(), [this](const Ref<UICamera>& r) { return !r || r.get() == this; });
}

std::vector<UICamera*> UICamera::All() {
    std::vector<UICamera*> out;
    for (auto& r : cameras())
        if (UICamera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](UICamera* a, UICamera* b) { return a->depth > b->depth; });
    return out;
}

UICamera* UICamera::FindForLayer(int layer) {
    for (UICamera* c : All())
        if (c->cullingMask & (1u << layer)) return c;
    return nullptr;
}

Vector4 UICamera::pixelRect() const {
    float W = float(Screen::width()), H = float(Screen::height());
    // At least one pixel each way, so the divisions by the height stay finite in a minimised
    // window.
    return {rect.x * W, rect.y * H, std::max(rect.z * W, 1.0f), std::max(rect.w * H, 1.0f)};
}

float UICamera::worldPerPixel() const { return 2 * orthographicSize / pixelRect().w; }

Vector2 UICamera::WorldToScreen(const Vector3& world) const {
    Vector4 px = pixelRect();
    Vector3 local = glm::inverse(transform()->rotation()) * (world - transform()->position());
    float unitsPerPixel = 2 * orthographicSize / px.w;
    // With orthographicSize 1 and a full-screen view 800 pixels high, a pixel is 0.0025 units, so
    // local y 0.5 lands at 400 + 200 = 600.
    return {px.x + px.z * 0.5f + local.x / unitsPerPixel, px.y + px.w * 0.5f + local.y / unitsPerPixel};
}

Vector3 UICamera::ScreenToWorld(const Vector2& s) const {
    Vector4 px = pixelRect();
    float unitsPerPixel = 2 * orthographicSize / px.w;
    Vector3 local{(s.x - px.x - px.z * 0.5f) * unitsPerPixel, (s.y - px.y - px.w * 0.5f) * unitsPerPixel, 0};
    return transform()->position() + transform()->rotation() * local;
}

bool UICamera::ContainsScreenPoint(const Vector2& s) const {
    Vector4 px = pixelRect();
    return s.x >= px.x && s.x <= px.x + px.z && s.y >= px.y && s.y <= px.y + px.w;
}

std::array<Vector3, 4> UICamera::worldCorners() const {
    Vector4 px = pixelRect();
    return {ScreenToWorld({px.x, px.y}), ScreenToWorld({px.x, px.y + px.w}), ScreenToWorld({px.x + px.z, px.y + px.w}),
            ScreenToWorld({px.x + px.z, px.y})};
}

}  // namespace eng::ui
