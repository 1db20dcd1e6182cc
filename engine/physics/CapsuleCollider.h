#pragma once
// A capsule: centre, radius, height end to end and the axis it lies along
// (0 = x, 1 = y, 2 = z), in the object's local space.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
    ENG_OBJECT(CapsuleCollider, Collider)

    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);

    ShapeDesc shapeDesc() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace eng
