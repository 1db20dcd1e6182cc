#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other side and where they touch.
#include <vector>

#include "engine/Math.h"
#include "engine/physics/ContactPoint.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, null when it is static
    std::vector<ContactPoint> contacts;  // empty on exit
    // Velocity of the other side relative to this one, before the contact's first
    // push: a box falling at 5 m/s onto the floor sees (0, 5, 0).
    Vector3 relativeVelocity{0.0f};

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Contact i; a default point when out of range.
    ContactPoint GetContact(int i) const {
        return i >= 0 && i < contactCount() ? contacts[static_cast<size_t>(i)] : ContactPoint{};
    }
};

}  // namespace eng
