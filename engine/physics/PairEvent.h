#pragma once
// A change (or continuation) of contact between two colliders, one per pair and
// step. Collider a is the one with the smaller handle, so the order is stable.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/ContactSample.h"
#include "engine/physics/PhysicsHandle.h"

namespace eng {

enum class ContactPhase { Enter, Stay, Exit };

struct PairEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;  // either side is a trigger: an overlap report, nothing was pushed
    ColliderId a, b;
    BodyId bodyA, bodyB;   // none for static colliders and character controllers
    // Solid contacts only, empty on Exit. Normals point from b toward a.
    std::vector<ContactSample> points;
    // Velocity of b's body minus a's at the contact's start (before the solver
    // separated them on Enter); zero for static sides.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace eng
