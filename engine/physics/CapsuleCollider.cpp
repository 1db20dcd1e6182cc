/*
 * Keeps a capsule's dimensions and copies them into a ShapeDesc on request; each setter stores its
 * value as given, then calls shapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

namespace eng {

ENG_REGISTER(CapsuleCollider) {
    ENG_PROPERTY(center, center, setCenter);
    ENG_PROPERTY(radius, radius, setRadius);
    ENG_PROPERTY(height, height, setHeight);
    ENG_PROPERTY(direction, direction, setDirection);
}

void CapsuleCollider::setCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = axis;
    shapeChanged();
}

ShapeDesc CapsuleCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.center = center_;
    d.radius = radius_;
    // Height includes both round ends: the default 2.0 with radius 0.5 leaves a straight part of
    // 2.0 - 2 * 0.5 = 1.0.
    d.height = height_;
    d.direction = direction_;
    return d;
}

}  // namespace eng
