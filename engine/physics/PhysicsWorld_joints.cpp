// Joints: Bullet constraints built from object-space frames.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {

constexpr float kJointDegToRad = 0.0174532925f;

// Rotation whose columns are (primary, secondary', primary x secondary'), with
// secondary made square to primary; a parallel secondary is replaced.
btMatrix3x3 basis(glm::vec3 primary, glm::vec3 secondary) {
    glm::vec3 x = glm::normalize(primary);
    glm::vec3 y = secondary - x * glm::dot(x, secondary);
    if (glm::length(y) < 1e-5f) {
        y = std::fabs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        y = y - x * glm::dot(x, y);
    }
    y = glm::normalize(y);
    glm::vec3 z = glm::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

void PhysicsWorld::Impl::buildConstraint(uint32_t slot) {
    JointSlot& j = joints[slot];
    BodySlot& a = bodies[j.desc.a.index];
    BodySlot* b = j.desc.b ? &bodies[j.desc.b.index] : nullptr;
    btRigidBody& rbA = *a.rb;
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    // Object frames to Bullet's centre-of-mass frames; the world has no offset.
    btTransform fa = a.comFrame.inverse() * j.frameA;
    btTransform fb = b ? b->comFrame.inverse() * j.frameB : j.frameB;
    const JointDesc& d = j.desc;
    switch (d.kind) {
        case JointKind::Fixed:
            j.constraint = std::make_unique<btFixedConstraint>(rbA, rbB, fa, fb);
            break;
        case JointKind::Point:
            j.constraint = std::make_unique<btPoint2PointConstraint>(rbA, rbB, fa.getOrigin(), fb.getOrigin());
            break;
        case JointKind::Hinge: {
            auto h = std::make_unique<btHingeConstraint>(rbA, rbB, fa, fb);
            if (d.useLimits) h->setLimit(d.minAngle * kJointDegToRad, d.maxAngle * kJointDegToRad);
            if (d.useMotor)
                h->enableAngularMotor(true, d.motorTargetVelocity * kJointDegToRad, d.motorForce * settings.fixedStep);
            j.constraint = std::move(h);
            break;
        }
        case JointKind::Character: {
            // Bullet's cone twist has a symmetric twist range about the frame's x,
            // measured as b turning against a; the limits are of a turning against
            // b. Turning b's frame by the range's middle shifts the range to
            // low..high; turning about b's own twist axis leaves the swing cone alone.
            float mid = 0.5f * (d.lowTwistLimit + d.highTwistLimit) * kJointDegToRad;
            float span = 0.5f * (d.highTwistLimit - d.lowTwistLimit) * kJointDegToRad;
            btTransform shifted = fb * btTransform(btQuaternion(btVector3(1, 0, 0), mid));
            auto c = std::make_unique<btConeTwistConstraint>(rbA, rbB, fa, shifted);
            // Bullet: span 1 turns about the frame's z, span 2 about its y (the swing axis).
            c->setLimit(std::max(d.swing2Limit, 0.5f) * kJointDegToRad, std::max(d.swing1Limit, 0.5f) * kJointDegToRad,
                        std::max(span, 0.01f));
            j.constraint = std::move(c);
            break;
        }
    }
    world->addConstraint(j.constraint.get(), !d.enableCollision);
    a.rb->activate(true);
    if (b) b->rb->activate(true);
}

void PhysicsWorld::Impl::dropConstraint(JointSlot& j) {
    if (!j.constraint) return;
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
}

void PhysicsWorld::Impl::rebuildJointsOf(const BodySlot& b) {
    for (uint32_t js : b.joints) {
        dropConstraint(joints[js]);
        buildConstraint(js);
    }
}

void PhysicsWorld::Impl::destroyJointSlot(uint32_t slot) {
    JointSlot& j = joints[slot];
    dropConstraint(j);
    for (BodyId id : {j.desc.a, j.desc.b}) {
        if (BodySlot* b = body(id))
            b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), slot), b->joints.end());
    }
    j.live = false;
    ++j.generation;
    j.desc = {};
    freeJoints.push_back(slot);
}

JointId PhysicsWorld::createJoint(const JointDesc& desc) {
    Impl& w = *impl_;
    if (auto err = desc.Validate(); !err.empty()) throw std::invalid_argument("joint: " + err);
    BodySlot* a = w.body(desc.a);
    if (!a) throw std::invalid_argument("joint: a is not alive");
    BodySlot* b = desc.b ? w.body(desc.b) : nullptr;
    if (desc.b && !b) throw std::invalid_argument("joint: b is not alive");

    uint32_t s;
    if (!w.freeJoints.empty()) {
        auto it = std::min_element(w.freeJoints.begin(), w.freeJoints.end());
        s = *it;
        w.freeJoints.erase(it);
    } else {
        w.joints.emplace_back();
        s = static_cast<uint32_t>(w.joints.size() - 1);
    }
    JointSlot& j = w.joints[s];
    j.live = true;
    j.desc = desc;
    btMatrix3x3 rot = basis(desc.axis, desc.swingAxis);
    if (desc.kind == JointKind::Hinge) {
        // Bullet hinges turn about the frame's z.
        glm::vec3 z = glm::normalize(desc.axis);
        glm::vec3 helper = std::fabs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        glm::vec3 x = glm::normalize(glm::cross(helper, z));
        glm::vec3 y = glm::cross(z, x);
        rot = btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    }
    j.frameA = btTransform(rot, bt::vec(desc.anchor));
    // The connected frame: wherever frame a stands now, seen from b (or the world).
    btTransform worldA = w.objectPose(*a) * j.frameA;
    j.frameB = b ? w.objectPose(*b).inverse() * worldA : worldA;
    a->joints.push_back(s);
    if (b) b->joints.push_back(s);
    w.buildConstraint(s);
    return {s, j.generation};
}

void PhysicsWorld::destroyJoint(JointId id) {
    if (impl_->joint(id)) impl_->destroyJointSlot(id.index);
}

bool PhysicsWorld::alive(JointId id) const {
    return impl_->joint(id) != nullptr;
}

float PhysicsWorld::hingeAngle(JointId id) const {
    const JointSlot* j = impl_->joint(id);
    if (!j || j->desc.kind != JointKind::Hinge || !j->constraint) return 0.0f;
    auto* h = static_cast<btHingeConstraint*>(j->constraint.get());
    return h->getHingeAngle() / kJointDegToRad;
}

}  // namespace eng
