// Ray casts and debug drawing.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {

// Bullet's convex ray test sees a box through its collision margin, with edges rounded
// by the margin, so a ray landing within the margin of an edge reads a tilted normal:
// a flat floor would read as a slope at every seam between two boxes. A box gets the
// exact answer instead, a slab test against the box itself (the rounded box lies
// inside it, so every ray Bullet reports meets it). False when the hit is no box or
// the ray starts inside it; Bullet's answer stands then. Only hits Bullet reports are
// corrected: a ray within the margin of a box's corner edge can still pass it by.
bool ExactBoxHit(const btCollisionObject* o, int child, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal) {
    const btCollisionShape* shape = o->getCollisionShape();
    btTransform pose = o->getWorldTransform();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (child < 0 || child >= compound->getNumChildShapes()) return false;
        pose = pose * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
    }
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btTransform toLocal = pose.inverse();
    const btVector3 a = toLocal * from, d = toLocal * to - a;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < SIMD_EPSILON) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        // Going up the axis the ray comes in through the lower face.
        const btScalar s = d[i] > 0 ? -1 : 1;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
    }
    if (axis < 0 || enter < 0 || enter > leave || enter > 1) return false;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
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

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        // Compound parts come back with the part index as the triangle index.
        int child = -1;
        if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) child = r.m_localShapeInfo->m_triangleIndex;
        ColliderId c = w.resolveCollider(o, child);
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btScalar fraction = r.m_hitFraction;
        ExactBoxHit(o, child, from, to, fraction, n);
        if (n.length2() > 0) n.normalize();
        RayHit hit;
        hit.collider = c;
        hit.body = w.colliders[c.index].body == PhysicsHandle<BodyTag>::kNone ? BodyId{}
                                                                            : w.bodyId(w.colliders[c.index].body);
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
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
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
