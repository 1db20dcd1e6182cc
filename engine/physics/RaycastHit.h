#pragma once
// Where a ray met a collider.
#include "engine/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // unit surface normal, facing the ray's origin side
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null when static

    GameObject* gameObject() const;  // the collider's object
    Transform* transform() const;
};

}  // namespace eng
