#pragma once
// The area of an object that touches hit: a box in the object's local space. With
// autoFit (the default) it takes the rectangle of the widget on the same object,
// so it follows the widget's size and pivot.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng::ui {

class UICollider : public Component {
    ENG_OBJECT(UICollider, Component)

    bool autoFit = true;
    Vector3 center{0, 0, 0};
    Vector3 size{100, 100, 0};

    // Local box, minimum and maximum corners (x, y).
    void LocalBox(Vector2& min, Vector2& max) const;
    bool ContainsWorldPoint(const Vector3& world) const;
    Vector2 localSize() const;

    void OnEnable() override;
    void OnDisable() override;
    static std::vector<UICollider*> All();
};

}  // namespace eng::ui
