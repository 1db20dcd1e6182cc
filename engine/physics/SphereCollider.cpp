/*
 * Keeps a sphere's centre and radius, reports every set through shapeChanged(), even one that
 * changes nothing, and copies both into a ShapeDesc on request.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

ENG_REGISTER(SphereCollider) {
    ENG_PROPERTY(center, center, setCenter);
    ENG_PROPERTY(radius, radius, setRadius);
}

void SphereCollider::setCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

ShapeDesc SphereCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.center = center_;
    d.radius = radius_;
    return d;
}

}  // namespace eng
