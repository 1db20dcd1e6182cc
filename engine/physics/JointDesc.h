#pragma once
// A joint between body a and body b (or the world when b is none). Anchors and
// axes are in body a's object space; the connected side is fitted to where the
// bodies stand when the joint is made, so nothing jumps.
#include <glm/vec3.hpp>
#include <string>

#include "engine/physics/PhysicsHandle.h"

namespace eng {

enum class JointKind {
    Fixed,      // no relative motion
    Character,  // a cone of swing around an axis plus a twist range (ragdoll limbs)
    Hinge,      // turns about one axis, optionally limited, optionally driven
    Point,      // the anchor points stay together, any rotation (rope links)
};

struct JointDesc {
    JointKind kind = JointKind::Fixed;
    BodyId a;
    BodyId b;  // none: fixed to the world
    glm::vec3 anchor{0.0f};           // in a's object space
    glm::vec3 axis{1.0f, 0.0f, 0.0f}; // hinge axis; twist axis of a character joint
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};  // character joint: swing 1 turns about it
    bool enableCollision = false;     // whether a and b may still collide with each other

    // Character joint limits, degrees.
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;

    // Hinge limits (degrees) and motor (degrees per second, newton metres).
    bool useLimits = false;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
    bool useMotor = false;
    float motorTargetVelocity = 0.0f;
    float motorForce = 0.0f;

    std::string Validate() const;
};

}  // namespace eng
