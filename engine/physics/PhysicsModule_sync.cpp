// Transforms to the worlds before a step, bodies back to transforms after it.
#include <algorithm>
#include <cmath>

#include "engine/ChangeClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsModuleData.h"

namespace eng {

namespace {

// A kinematic body that jumps further than this within one step was put
// somewhere, not moved there: it does not sweep what lies between.
constexpr float kTeleportDistance = 2.0f;    // metres (100 m/s at 0.02 s)
constexpr float kTeleportAngle = 60.0f;      // degrees

bool near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-5f; }
bool near(const Quaternion& a, const Quaternion& b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-7f; }

}  // namespace

void PhysicsModule::syncWorld(WorldData& wd) {
    // Ray casts come many to a frame, mostly with nothing moved in between. Only a
    // change of a transform, a layer or an object's scene gives this pass work (a
    // collider or body added since was taken in as it stood), and each such change
    // moves the clock on. Read before the pass: a callback during it moves it again.
    const uint64_t clock = ChangeClock::Now();
    if (clock != wd.syncedAt) {
        migrate(wd, false);
        for (size_t i = 0; i < wd.bodies.size(); ++i)
            if (Rigidbody* rb = wd.bodies[i].get(); rb && rb->world_) syncBody(wd, *rb);
        for (size_t i = 0; i < wd.colliders.size(); ++i)
            if (Collider* c = wd.colliders[i].get(); c && c->world_) syncCollider(wd, *c);
        wd.syncedAt = clock;
    }
    // Joints wait on their bodies and their own settings: looked at every time.
    std::vector<Ref<Joint>> joints = std::move(wd.jointWalk);
    joints.assign(wd.joints.begin(), wd.joints.end());
    for (auto& r : joints)
        if (Joint* j = r.get()) ensureJoint(wd, *j);
    wd.jointWalk = std::move(joints);
}

void PhysicsModule::syncBody(WorldData& wd, Rigidbody& rb) {
    const Transform* t = rb.transform();
    int layer = rb.gameObject()->layer();
    if (layer != rb.seenLayer_) {
        wd.world->setBodyLayer(rb.body_, layer);
        rb.seenLayer_ = layer;
    }
    uint64_t v = t->version();
    if (v == rb.seenVersion_) return;
    rb.seenVersion_ = v;
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    bool teleport = false;
    if (rb.isKinematic_) {
        Vector3 was = wd.world->bodyPosition(rb.body_);
        Quaternion wasQ = wd.world->bodyRotation(rb.body_);
        teleport = glm::length(p - was) > kTeleportDistance || Math::Angle(q, wasQ) > kTeleportAngle;
    }
    wd.world->setBodyPose(rb.body_, p, q, teleport);
}

void PhysicsModule::syncCollider(WorldData& wd, Collider& c) {
    const Transform* t = c.transform();
    int layer = c.gameObject()->layer();
    uint64_t v = t->version();
    if (v == c.seenVersion_ && layer == c.seenLayer_) return;
    Vector3 scale = t->lossyScale();
    bool character = dynamic_cast<CharacterController*>(&c) != nullptr;
    // New layer, size or body (the object was moved in the hierarchy): rebuilt in place.
    // (A body on the collider's own object stays its body: no need to look.)
    bool bodyHere = c.body_ && c.body_->gameObject() == c.gameObject();
    if (layer != c.seenLayer_ || !near(scale, c.seenScale_) || (!character && !bodyHere && findBody(c) != c.body_.get())) {
        Refresh(&c);
        return;
    }
    c.seenVersion_ = v;
    if (character) {
        wd.world->setCharacterPosition(c.id_, t->position());
        return;
    }
    Rigidbody* body = c.body_.get();
    if (!body) {
        wd.world->setColliderPose(c.id_, t->position(), t->rotation());
        return;
    }
    if (body->gameObject() == c.gameObject()) return;  // rides at the body's own origin
    const Transform* bt = body->transform();
    Quaternion inv = glm::inverse(bt->rotation());
    Vector3 lp = inv * (t->position() - bt->position());
    Quaternion lq = glm::normalize(inv * t->rotation());
    if (near(lp, c.seenLocalPosition_) && near(lq, c.seenLocalRotation_)) return;
    c.seenLocalPosition_ = lp;
    c.seenLocalRotation_ = lq;
    wd.world->setColliderPose(c.id_, lp, lq);
}

void PhysicsModule::ensureJoint(WorldData& wd, Joint& j) {
    if (!j.world_ || !j.isActiveAndEnabled()) return;
    Rigidbody* a = j.gameObject()->GetComponent<Rigidbody>();
    Rigidbody* b = j.connectedBody_.get();
    bool ready = a && a->world_ == wd.world.get() && (!b || b->world_ == wd.world.get());
    BodyId ia = ready ? a->body_ : BodyId{};
    BodyId ib = ready && b ? b->body_ : BodyId{};
    bool built = wd.world->alive(j.joint_);
    if (!j.dirty_ && ia == j.builtA_ && ib == j.builtB_ && (built || !ready)) return;
    if (built) wd.world->destroyJoint(j.joint_);
    j.joint_ = {};
    if (!ready) return;  // waits for its bodies
    JointDesc d = j.jointDesc();
    d.a = ia;
    d.b = ib;
    d.anchor = j.anchor_ * j.transform()->lossyScale();
    d.axis = j.axis_;
    d.enableCollision = j.enableCollision_;
    try {
        j.joint_ = wd.world->createJoint(d);
    } catch (const std::invalid_argument& e) {
        Log::error("physics", j.type().name + " on " + j.gameObject()->name() + " is not made: " + e.what());
    }
    j.builtA_ = ia;
    j.builtB_ = ib;
    j.dirty_ = false;
}

void PhysicsModule::writeBack(WorldData& wd) {
    // Parents first: writing a parent moves its children, which are written after.
    struct Item {
        int depth;
        Rigidbody* rb;
    };
    std::vector<Item> items;
    for (auto& r : wd.bodies) {
        Rigidbody* rb = r.get();
        if (!rb || !rb->world_ || rb->isKinematic_ || wd.world->isSleeping(rb->body_)) continue;
        int depth = 0;
        for (const Transform* t = rb->transform()->parent(); t; t = t->parent()) ++depth;
        items.push_back({depth, rb});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.depth < y.depth; });
    for (const Item& it : items) {
        Transform* t = it.rb->transform();
        t->setPosition(wd.world->bodyPosition(it.rb->body_));
        t->setRotation(wd.world->bodyRotation(it.rb->body_));
        it.rb->seenVersion_ = t->version();
    }
}

}  // namespace eng
