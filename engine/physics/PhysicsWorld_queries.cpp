// Ray casts and debug drawing.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {

// Bullet casts rays against a box through its margin-rounded hull: near an edge a
// ray comes back a little short with a normal bent toward the side (a ray straight
// down at the rim of a floor reports a slope), and near a corner it misses. Rays
// therefore meet boxes in a pass of their own, a slab test against the full half
// extents; Bullet's own answer is kept only for a ray that starts inside a box.
enum class BoxRay { Miss, Hit, Inside };

BoxRay exactBoxHit(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                   btScalar& fraction, btVector3& normal) {
    const btTransform inv = pose.inverse();
    const btVector3 a = inv * from, d = inv * to - a;
    const btVector3 h = box.getHalfExtentsWithMargin();
    if (std::abs(a.x()) <= h.x() && std::abs(a.y()) <= h.y() && std::abs(a.z()) <= h.z()) return BoxRay::Inside;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < btScalar(1e-9)) {
            if (a[i] < -h[i] || a[i] > h[i]) return BoxRay::Miss;
            continue;
        }
        btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        btScalar s = -1;  // entering through the -h face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return BoxRay::Miss;
    }
    if (axis < 0) return BoxRay::Miss;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    fraction = enter;
    normal = pose.getBasis() * n;
    return BoxRay::Hit;
}

// The box that a collision object (or its compound part `child`) is, with its world
// pose; null for other shapes.
const btBoxShape* boxOf(const btCollisionObject* o, int child, btTransform& pose) {
    const btCollisionShape* s = o->getCollisionShape();
    pose = o->getWorldTransform();
    if (s->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(s);
        if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
        pose = pose * compound->getChildTransform(child);
        s = compound->getChildShape(child);
    }
    return s->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(s) : nullptr;
}

// Collects hits: the nearest only, or every one (nearest per collider).
struct RayCollector : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl& w;
    uint32_t mask;
    bool all;
    btVector3 from, to;
    float length;
    std::vector<RayHit> hits;

    RayCollector(const PhysicsWorld::Impl& world, uint32_t m, bool everyHit, btVector3 f, btVector3 t, float len)
        : w(world), mask(m), all(everyHit), from(f), to(t), length(len) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        int bits = o->getUserIndex3();
        if (bits & kTriggerBit) return false;
        return (mask >> (bits & kLayerMask)) & 1u;
    }

    // Bullet's hit on a box stands only when the ray starts inside it.
    bool boxPassAnswers(const btCollisionObject* o, int child) const {
        btTransform pose;
        const btBoxShape* box = boxOf(o, child, pose);
        btScalar f;
        btVector3 n;
        return box && exactBoxHit(*box, pose, from, to, f, n) != BoxRay::Inside;
    }

    // The box pass: every box (or box part) whose bounds the ray crosses.
    void testBoxes(const btCollisionObject* o) {
        const btCollisionShape* s = o->getCollisionShape();
        const int parts = s->getShapeType() == COMPOUND_SHAPE_PROXYTYPE
                              ? static_cast<const btCompoundShape*>(s)->getNumChildShapes()
                              : 1;
        for (int i = 0; i < parts; ++i) {
            const int child = s->getShapeType() == COMPOUND_SHAPE_PROXYTYPE ? i : -1;
            btTransform pose;
            const btBoxShape* box = boxOf(o, child, pose);
            btScalar f = 1;
            btVector3 n;
            if (box && exactBoxHit(*box, pose, from, to, f, n) == BoxRay::Hit) add(o, child, static_cast<float>(f), n);
        }
    }

    btScalar add(const btCollisionObject* o, int child, float fraction, const btVector3& n) {
        ColliderId c = w.resolveCollider(o, child);
        if (!c) return m_closestHitFraction;
        if (!all && !hits.empty() && fraction >= m_closestHitFraction) return m_closestHitFraction;
        RayHit hit;
        hit.collider = c;
        hit.body =
            w.colliders[c.index].body == PhysicsHandle<BodyTag>::kNone ? BodyId{} : w.bodyId(w.colliders[c.index].body);
        hit.point = bt::vec(from.lerp(to, fraction));
        hit.normal = bt::vec(n);
        hit.distance = fraction * length;
        m_collisionObject = o;
        if (all) {
            auto it = std::find_if(hits.begin(), hits.end(), [&](const RayHit& h) { return h.collider == c; });
            if (it == hits.end()) {
                hits.push_back(hit);
            } else if (hit.distance < it->distance) {
                *it = hit;
            }
            return m_closestHitFraction;  // keep looking
        }
        m_closestHitFraction = fraction;
        hits.assign(1, hit);
        return fraction;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        // Compound parts come back with the part index as the triangle index.
        int child = -1;
        if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) child = r.m_localShapeInfo->m_triangleIndex;
        if (boxPassAnswers(o, child)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        return add(o, child, r.m_hitFraction, n);
    }
};

// Walks the broadphase along the ray for the box pass, as Bullet's own ray test does.
struct BoxPass : btBroadphaseRayCallback {
    RayCollector& collector;
    BoxPass(RayCollector& c, const btVector3& from, const btVector3& to) : collector(c) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (!collector.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        collector.testBoxes(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

class DebugAdapter : public btIDebugDraw {
public:
    explicit DebugAdapter(PhysicsDebugDraw& d) : draw_(d) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        draw_.drawLine(bt::vec(from), bt::vec(to), bt::vec(color));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    PhysicsDebugDraw& draw_;
    int mode_ = DBG_DrawWireframe;
};

std::vector<RayHit> castRay(const PhysicsWorld::Impl& w, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                            uint32_t mask, bool all) {
    float len = glm::length(direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return {};
    float dist = std::min(maxDistance, PhysicsWorld::kMaxRayDistance);
    glm::vec3 dir = direction / len;
    btVector3 from = bt::vec(origin), to = bt::vec(origin + dir * dist);
    RayCollector cb(w, mask, all, from, to, dist);
    w.world->rayTest(from, to, cb);
    BoxPass boxes(cb, from, to);
    w.world->getBroadphase()->rayTest(from, to, boxes);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask) const {
    auto hits = castRay(*impl_, origin, direction, maxDistance, layerMask, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                             uint32_t layerMask) const {
    return castRay(*impl_, origin, direction, maxDistance, layerMask, true);
}

void PhysicsWorld::debugDraw(PhysicsDebugDraw& draw) const {
    DebugAdapter adapter(draw);
    impl_->world->setDebugDrawer(&adapter);
    impl_->world->debugDrawWorld();
    impl_->world->setDebugDrawer(nullptr);
}

}  // namespace eng
