/*
 * Keeps a box's centre and size and copies them into a ShapeDesc on request; each setter stores
 * its value before calling shapeChanged, so a shape read from then on has the new one.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

ENG_REGISTER(BoxCollider) {
    ENG_PROPERTY(center, center, setCenter);
    ENG_PROPERTY(size, size, setSize);
}

void BoxCollider::setCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}

void BoxCollider::setSize(const Vector3& s) {
    size_ = s;
    shapeChanged();
}

ShapeDesc BoxCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.center = center_;
    d.size = size_;
    return d;
}

}  // namespace eng
