// Characters: an upright capsule moved by sweeps, in three passes (up by the step
// offset, across with sliding, down by what was lifted plus any fall). Solid
// scenery and bodies block it; triggers and layers the matrix keeps apart do not.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {

constexpr float kDegToRad = 0.0174532925f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-6f;

struct SweepResult {
    bool hit = false;
    float fraction = 1.0f;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    const btCollisionObject* object = nullptr;
    int child = -1;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self;
    const CollisionMatrix& matrix;
    int layer;
    btVector3 dir;
    SweepResult best;

    SweepCallback(const btCollisionObject* s, const CollisionMatrix& m, int l, btVector3 d)
        : self(s), matrix(m), layer(l), dir(d) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        int bits = o->getUserIndex3();
        if (bits & kTriggerBit) return false;
        return matrix.collides(layer, bits & kLayerMask);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        // A surface we slide along or leave is no obstacle; it also keeps a capsule
        // that starts touching the ground from sticking to it.
        if (n.dot(dir) >= -1e-3f) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best.hit = true;
        best.fraction = r.m_hitFraction;
        best.normal = n;
        best.point = r.m_hitPointLocal;  // world space for convex sweeps
        best.object = r.m_hitCollisionObject;
        best.child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const CollisionMatrix& matrix;
    int layer;
    float deepest = 0.0f;
    btVector3 push{0, 0, 0};

    OverlapCallback(const btCollisionObject* s, const CollisionMatrix& m, int l) : self(s), matrix(m), layer(l) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        int bits = o->getUserIndex3();
        // Dynamic bodies get pushed by the character instead.
        if (bits & (kTriggerBit | kDynamicBit)) return false;
        return matrix.collides(layer, bits & kLayerMask);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

}  // namespace

ColliderId PhysicsWorld::createCharacter(const CharacterDesc& desc) {
    if (auto err = desc.Validate(); !err.empty()) throw std::invalid_argument("character: " + err);
    Impl& w = *impl_;
    uint32_t s;
    if (!w.freeColliders.empty()) {
        auto it = std::min_element(w.freeColliders.begin(), w.freeColliders.end());
        s = *it;
        w.freeColliders.erase(it);
    } else {
        w.colliders.emplace_back();
        s = static_cast<uint32_t>(w.colliders.size() - 1);
    }
    ColliderSlot& c = w.colliders[s];
    c.live = true;
    c.character = true;
    c.characterDesc = desc;
    c.desc = {};
    c.desc.layer = desc.layer;
    w.attach(s);
    return w.colliderId(s);
}

bool PhysicsWorld::isCharacter(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    return c && c->character;
}

CharacterDesc PhysicsWorld::characterSettings(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    return c && c->character ? c->characterDesc : CharacterDesc{};
}

glm::vec3 PhysicsWorld::characterPosition(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    return c && c->character ? c->characterDesc.position : glm::vec3(0.0f);
}

void PhysicsWorld::setCharacterPosition(ColliderId id, glm::vec3 position) {
    Impl& w = *impl_;
    ColliderSlot* c = w.collider(id);
    if (!c || !c->character) return;
    c->characterDesc.position = position;
    btTransform t(btQuaternion::getIdentity(), bt::vec(position + c->characterDesc.center));
    auto* rb = static_cast<btRigidBody*>(c->object.get());
    rb->setWorldTransform(t);
    rb->setInterpolationWorldTransform(t);
    w.world->updateSingleAabb(rb);
}

void PhysicsWorld::updateCharacter(ColliderId id, const CharacterDesc& desc) {
    Impl& w = *impl_;
    ColliderSlot* c = w.collider(id);
    if (!c || !c->character) return;
    if (auto err = desc.Validate(); !err.empty()) throw std::invalid_argument("character: " + err);
    glm::vec3 keep = c->characterDesc.position;
    w.detach(id.index);
    c->characterDesc = desc;
    c->characterDesc.position = keep;
    c->desc.layer = desc.layer;
    w.attach(id.index);
}

CharacterMove PhysicsWorld::moveCharacter(ColliderId id, glm::vec3 motion) {
    Impl& w = *impl_;
    CharacterMove result;
    ColliderSlot* c = w.collider(id);
    if (!c || !c->character) return result;
    const CharacterDesc& d = c->characterDesc;
    auto* rb = static_cast<btRigidBody*>(c->object.get());
    auto* shape = static_cast<btConvexShape*>(c->shape.get());
    const CollisionMatrix& matrix = w.settings.matrix;
    const btVector3 up(0, 1, 0);
    const float skin = d.skinWidth;
    const float minWalkY = std::cos(d.slopeLimit * kDegToRad) - 1e-4f;
    btVector3 pos = bt::vec(d.position + d.center);

    auto place = [&](const btVector3& p) {
        btTransform t(btQuaternion::getIdentity(), p);
        rb->setWorldTransform(t);
    };
    auto sweep = [&](const btVector3& from, const btVector3& delta) {
        SweepCallback cb(rb, matrix, d.layer, delta.normalized());
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), from + delta);
        w.world->convexSweepTest(shape, a, b, cb, 0.0f);
        return cb.best;
    };

    // Out of anything that moved into us since the last move.
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        place(pos);
        OverlapCallback cb(rb, matrix, d.layer);
        w.world->contactTest(rb, cb);
        if (cb.deepest > -1e-4f || cb.push.length2() < kTiny) break;
        pos += cb.push.normalized() * (-cb.deepest + skin * 0.5f);
    }

    const float vertical = motion.y;
    const btVector3 across(motion.x, 0, motion.z);
    const bool movesAcross = across.length() > kTiny;
    const float startBottom = pos.y() - std::max(d.height * 0.5f, d.radius);

    // Sweeps reach one skin further than asked, so a surface that the move would
    // end within the skin of is still found and the gap kept.
    struct Pass {
        btVector3 pos;
        CollisionFlags flags = CollisionFlags::None;
        std::vector<CharacterHit> hits;
        float landedAt = -1e30f;  // height of the down pass's contact, if any
    };
    auto advance = [&](Pass& p, const btVector3& delta, SweepResult* hitOut, bool report = true) {
        float len = delta.length();
        if (len <= kTiny) return 0.0f;
        btVector3 dir = delta / len;
        SweepResult h = sweep(p.pos, dir * (len + skin));
        float moved = h.hit ? std::clamp(h.fraction * (len + skin) - skin, 0.0f, len) : len;
        p.pos += dir * moved;
        if (h.hit && h.fraction * (len + skin) - skin > len) h.hit = false;  // only the skin touched beyond the end
        if (h.hit && report) {
            ColliderId hitId = w.resolveCollider(h.object, h.child);
            if (hitId) p.hits.push_back({hitId, bt::vec(h.point), bt::vec(h.normal), bt::vec(dir), len - moved});
        }
        *hitOut = h;
        return moved;
    };
    auto passes = [&](float stepUp) {
        Pass p{pos};
        SweepResult h;
        // Up: the step offset, or the rising part of the motion.
        float lifted = 0.0f;
        float upDist = stepUp + std::max(vertical, 0.0f);
        if (upDist > kTiny) {
            // Only a rising move reports a ceiling; the lift is ours, not the caller's.
            float moved = advance(p, up * upDist, &h, vertical > 0.0f);
            if (h.hit && vertical > 0.0f) p.flags = p.flags | CollisionFlags::Above;
            lifted = vertical > 0.0f ? 0.0f : moved;
        }
        // Across, sliding along what it meets.
        btVector3 rest = across;
        for (int i = 0; i < kSlideIterations && rest.length() > kTiny; ++i) {
            float len = rest.length();
            btVector3 dir = rest / len;
            float moved = advance(p, rest, &h);
            if (!h.hit) break;
            btVector3 left = dir * (len - moved);
            btVector3 n = h.normal;
            if (n.y() >= minWalkY) {
                left -= n * left.dot(n);  // a walkable slope: follow it up
            } else {
                p.flags = p.flags | CollisionFlags::Sides;
                btVector3 flat(n.x(), 0, n.z());
                if (flat.length2() > kTiny) {
                    flat.normalize();
                    left -= flat * left.dot(flat);
                    left.setY(0);
                } else {
                    left -= n * left.dot(n);
                }
            }
            rest = left;
        }
        // Down: back by what the step lifted, plus the falling part of the motion.
        float downDist = lifted + std::max(-vertical, 0.0f);
        if (downDist > kTiny) {
            advance(p, -up * downDist, &h);
            if (h.hit) {
                p.landedAt = h.point.y();
                p.flags = p.flags | (h.normal.y() >= minWalkY ? CollisionFlags::Below : CollisionFlags::Sides);
            }
        }
        return p;
    };

    // A rounded capsule lifted by the step offset can ride over edges a little
    // higher than that; landing on such an edge means the step was too high, and
    // the move is made again without stepping.
    const float stepUp = (movesAcross && vertical <= 0.0f) ? d.stepOffset : 0.0f;
    Pass done = passes(stepUp);
    if (stepUp > 0.0f && done.landedAt - startBottom > d.stepOffset + skin) done = passes(0.0f);
    pos = done.pos;
    result.hits = std::move(done.hits);
    CollisionFlags flags = done.flags;

    btTransform t(btQuaternion::getIdentity(), pos);
    rb->setWorldTransform(t);
    w.world->updateSingleAabb(rb);
    c->characterDesc.position = bt::vec(pos) - d.center;
    result.flags = flags;
    result.position = c->characterDesc.position;
    return result;
}

}  // namespace eng
