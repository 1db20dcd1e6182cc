#pragma once
// Base of the shapes that take part in physics. A collider moves with the nearest
// Rigidbody on its object or above it; without one it is static scenery (moving
// it by its transform teleports it). Triggers report overlaps and push nothing.
// It joins its scene's physics world while enabled and active; leaving it (disable,
// deactivation, destroy) ends its contacts with exits to both sides.
#include "engine/Component.h"
#include "engine/render/Bounds.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/ShapeDesc.h"

namespace eng {

class PhysicsModule;
class PhysicsWorld;
class Rigidbody;
class Scene;

class Collider : public Component {
    ENG_OBJECT(Collider, Component)

    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);

    // The body it moves with, null when static (or while not in the world).
    Rigidbody* attachedRigidbody() const;
    // World box around the shape, exact (no collision margin); empty while the
    // collider is disabled or its object inactive.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // The shape in the object's local space, before the object's scale.
    virtual ShapeDesc shapeDesc() const = 0;

protected:
    // Setters of the shape call this so the world follows.
    void shapeChanged();

private:
    friend class PhysicsModule;

    bool isTrigger_ = false;

    // Kept by the physics module while the collider is in a world.
    Scene* scene_ = nullptr;  // its object's scene when it joined
    PhysicsWorld* world_ = nullptr;
    ColliderId id_;
    Ref<Rigidbody> body_;
    uint64_t seenVersion_ = 0;
    Vector3 seenScale_{1.0f};
    int seenLayer_ = 0;
    Vector3 seenLocalPosition_{0.0f};
    Quaternion seenLocalRotation_{1, 0, 0, 0};
};

}  // namespace eng
