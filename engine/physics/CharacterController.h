#pragma once
// An upright capsule moved only by Move: it slides along walls, climbs steps up to
// stepOffset and slopes up to slopeLimit, and never passes through solid scenery
// or bodies. It pushes dynamic bodies as a kinematic capsule would and sets off
// triggers. Every touch during a Move is sent to its object as the message
// "OnControllerColliderHit" with a ControllerColliderHit.
#include "engine/physics/CharacterMove.h"
#include "engine/physics/Collider.h"

namespace eng {

class CharacterController : public Collider {
    ENG_OBJECT(CharacterController, Collider)

    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    float slopeLimit() const { return slopeLimit_; }  // degrees
    void setSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float metres);
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float metres);

    // Moves by motion (metres, world space) as far as it can; the transform follows.
    CollisionFlags Move(const Vector3& motion);
    // Touching ground below during the last Move.
    bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // The last Move's displacement over the frame time.
    const Vector3& velocity() const { return velocity_; }

    ShapeDesc shapeDesc() const override;

private:
    friend class PhysicsModule;

    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_{0.0f};
};

}  // namespace eng
