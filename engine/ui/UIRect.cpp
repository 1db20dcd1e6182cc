/*
 * Resolves alpha and corners for a rectangle by walking up the object tree and applying its
 * transform. Nothing is cached, so changes to a parent show on the next call.
 */
#include "engine/ui/UIRect.h"

#include "engine/GameObject.h"
#include "engine/ui/UIRoot.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIRect) {}

float UIRect::finalAlpha() const {
    float a = alpha();
    // A widget at 0.5 in a panel at 0.5 ends at 0.25. Each step calls the virtual parentRect, so
    // an override there changes the chain.
    for (UIRect* p = parentRect(); p; p = p->parentRect()) a *= p->alpha();
    return a;
}

UIRect* UIRect::parentRect() const {
    if (!gameObject()) return nullptr;
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponentInParent<UIRect>(true) : nullptr;
}

std::array<Vector3, 4> UIRect::localCorners() const { return {Vector3{0}, Vector3{0}, Vector3{0}, Vector3{0}}; }

std::array<Vector3, 4> UIRect::worldCorners() const {
    auto c = localCorners();
    for (auto& v : c) v = transform()->TransformPoint(v);
    return c;
}

UIRoot* UIRect::root() const { return gameObject() ? gameObject()->GetComponentInParent<UIRoot>(true) : nullptr; }

}  // namespace eng::ui
