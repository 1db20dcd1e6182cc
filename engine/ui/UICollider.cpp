/*
 * Supplies the box that touches are tested against and keeps a list of enabled colliders. LocalBox
 * decides the rectangle, and both localSize and ContainsWorldPoint build on it, so a widget's
 * resize counts from the next call.
 */
#include "engine/ui/UICollider.h"

#include "engine/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UICollider) {
    ENG_FIELD(autoFit);
    ENG_FIELD(center);
    ENG_FIELD(size);
}

namespace {
std::vector<Ref<UICollider>>& colliders() {
    static std::vector<Ref<UICollider>> list;
    return list;
}
}  // namespace

void UICollider::OnEnable() { colliders().emplace_back(this); }
void UICollider::OnDisable() {
    std::erase_if(colliders(), [this](const Ref<UICollider>& r) { return !r || r.get() == this; });
}

std::vector<UICollider*> UICollider::All() {
    std::vector<UICollider*> out;
    for (auto& r : colliders())
        if (UICollider* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

void UICollider::LocalBox(Vector2& min, Vector2& max) const {
    if (autoFit) {
        // Without a widget on the object, autoFit falls through to center and size.
        if (auto* w = gameObject()->GetComponent<UIWidget>()) {
            auto c = w->localCorners();
            min = {c[0].x, c[0].y};
            max = {c[2].x, c[2].y};
            return;
        }
    }
    // Center x 10 with width 100 spans -40 to 60.
    min = {center.x - size.x * 0.5f, center.y - size.y * 0.5f};
    max = {center.x + size.x * 0.5f, center.y + size.y * 0.5f};
}

Vector2 UICollider::localSize() const {
    Vector2 a, b;
    LocalBox(a, b);
    return b - a;
}

bool UICollider::ContainsWorldPoint(const Vector3& world) const {
    // Testing in local space accounts for the object's transform; local z is ignored, and the
    // edges count as inside.
    Vector3 l = transform()->InverseTransformPoint(world);
    Vector2 a, b;
    LocalBox(a, b);
    return l.x >= a.x && l.x <= b.x && l.y >= a.y && l.y <= b.y;
}

}  // namespace eng::ui
