#pragma once
// A box: centre and full size in the object's local space.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    ENG_OBJECT(BoxCollider, Collider)

    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s);

    ShapeDesc shapeDesc() const override;

private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

}  // namespace eng
