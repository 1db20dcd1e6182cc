#pragma once
// A touch during CharacterController::Move, sent to the controller's object as the
// message "OnControllerColliderHit" (argument: this struct).
#include "engine/Math.h"

namespace eng {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};         // surface normal, facing the controller
    Vector3 moveDirection{0.0f};  // unit direction of the sweep that touched
    float moveLength = 0.0f;      // how far that sweep still wanted to go

    GameObject* gameObject() const;  // the collider's object
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace eng
