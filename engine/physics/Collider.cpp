/*
 * Keeps a component's shape in step with the physics module: enabling adds it, disabling removes
 * it, and a changed shape refreshes it. A non-null world_ marks a collider that is in a world, and
 * that decides which of these calls applies.
 */
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

ENG_REGISTER(Collider) { ENG_PROPERTY(isTrigger, isTrigger, setIsTrigger); }

Collider::~Collider() = default;

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return world_ ? body_.get() : nullptr; }

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return {};
    ShapeDesc s = shapeDesc();
    const Transform* t = transform();
    // shapeDesc() leaves the object's scale out, so it goes in before the box is computed.
    s.scale = t->lossyScale();
    return s.bounds(t->position(), t->rotation());
}

void Collider::OnEnable() {
    if (PhysicsModule* m = PhysicsModule::CurrentOrWarn()) m->Add(this);
}

void Collider::OnDisable() {
    if (PhysicsModule* m = PhysicsModule::Current(); m && world_) m->Remove(this);
}

void Collider::shapeChanged() {
    PhysicsModule* m = PhysicsModule::Current();
    if (!m) return;
    if (world_) {
        m->Refresh(this);
    } else if (isActiveAndEnabled()) {
        m->Add(this);  // it was left out for a bad shape: try the new one
    }
}

}  // namespace eng
