#pragma once
// A ball: centre and radius in the object's local space.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
    ENG_OBJECT(SphereCollider, Collider)

    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);

    ShapeDesc shapeDesc() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace eng
