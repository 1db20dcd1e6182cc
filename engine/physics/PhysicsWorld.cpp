/*
 * Runs a rigid body simulation on Bullet behind handles made of a slot index and a generation. A
 * solid collider that belongs to a body has no Bullet object of its own: attach lists it with its
 * owner and rebuildBody merges the listed shapes into one compound. Triggers, free colliders and
 * characters get their own object. step limits spin, keeps triggers on their bodies, runs one
 * Bullet step and then collects contacts. Setters and getters given a dead handle do nothing or
 * return a default, while descriptions that fail validation throw std::invalid_argument.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {

// Unity-like default surface: friction 0.6, no bounce.
constexpr float kFriction = 0.6f;
// Below these (m/s, rad/s) for two seconds a body falls asleep.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;
// A box thinner than twice Bullet's usual margin gets a smaller one, so that its
// inner core does not turn inside out.
constexpr float kBoxMargin = 0.04f;

// Once installed, this callback replaces Bullet's own group and mask test, so the DefaultFilter
// and AllFilter arguments used when adding objects do not decide any pair. It keeps a pointer to
// the matrix, which must outlive it and stay at the same address.
struct PairFilter : btOverlapFilterCallback {
    const CollisionMatrix* matrix;
    explicit PairFilter(const CollisionMatrix* m) : matrix(m) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PhysicsWorld::Impl::wantsPair(*matrix, static_cast<const btCollisionObject*>(p0->m_clientObject),
                                             static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// Takes a free slot if there is one and grows the vector otherwise; with 5 and 2 free it returns
// 2. A reused slot still holds what its last user left, so the caller must fill it in. Growing may
// move the slots, so pointers into the vector taken earlier must not be used afterwards.
template <typename Slot>
uint32_t allocSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList) {
    // Lowest free slot first, so the order of slots only depends on the calls made.
    if (!freeList.empty()) {
        auto it = std::min_element(freeList.begin(), freeList.end());
        uint32_t s = *it;
        freeList.erase(it);
        return s;
    }
    slots.emplace_back();
    return static_cast<uint32_t>(slots.size() - 1);
}

// Never returns normally. The create, update and set calls use it before they change anything, so
// a rejected value leaves the world as it was.
void invalid(const std::string& what, const std::string& err) { throw std::invalid_argument(what + ": " + err); }

}  // namespace

PhysicsWorld::Impl::Impl(const PhysicsSettings& s) : settings(s) {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->setGravity(bt::vec(settings.gravity));
    // Static colliders are left out of the per-step box update; they are updated
    // when they move.
    world->setForceUpdateAllAabbs(false);
    // Points at the matrix inside settings rather than at a copy, so a later assignment to
    // settings.matrix is seen by the filter without installing it again.
    filter = std::make_unique<PairFilter>(&settings.matrix);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
}

// Takes things down in order of dependence. Constraints refer to bodies, so they leave the world
// first; objects are removed before they are freed, so the world never holds a dangling pointer;
// meshes go after the colliders whose scaled shapes point into them. The world is reset by hand
// while the dispatcher, broadphase, solver and config it was built on still exist.
PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints)
        if (j.constraint) world->removeConstraint(j.constraint.get());
    for (auto& c : colliders)
        if (c.object) world->removeCollisionObject(c.object.get());
    for (auto& b : bodies)
        if (b.rb) world->removeRigidBody(b.rb.get());
    joints.clear();
    colliders.clear();
    bodies.clear();
    meshes.clear();
    world.reset();
}

// Returns null for an index out of range, a free slot or an older generation. If slot 3 is
// destroyed at generation 1 and used again at generation 2, the old handle no longer matches. The
// pointer is good only until the bodies vector grows.
BodySlot* PhysicsWorld::Impl::body(BodyId id) {
    if (id.index >= bodies.size()) return nullptr;
    BodySlot& b = bodies[id.index];
    return b.live && b.generation == id.generation ? &b : nullptr;
}
// Shares the lookup of the non-const overload, which changes nothing, so the cast is harmless
// here.
const BodySlot* PhysicsWorld::Impl::body(BodyId id) const { return const_cast<Impl*>(this)->body(id); }
ColliderSlot* PhysicsWorld::Impl::collider(ColliderId id) {
    if (id.index >= colliders.size()) return nullptr;
    ColliderSlot& c = colliders[id.index];
    return c.live && c.generation == id.generation ? &c : nullptr;
}
const ColliderSlot* PhysicsWorld::Impl::collider(ColliderId id) const { return const_cast<Impl*>(this)->collider(id); }
JointSlot* PhysicsWorld::Impl::joint(JointId id) {
    if (id.index >= joints.size()) return nullptr;
    JointSlot& j = joints[id.index];
    return j.live && j.generation == id.generation ? &j : nullptr;
}
const JointSlot* PhysicsWorld::Impl::joint(JointId id) const { return const_cast<Impl*>(this)->joint(id); }

// Decides from the three user indices alone: the second holds the body slot or -1, the third the
// layer and the flag bits. A trigger pairs when either side has a body, even a kinematic one. Two
// solids pair only if one is dynamic, so kinematic against static gives no pair, and neither does
// a character against a static collider.
bool PhysicsWorld::Impl::wantsPair(const CollisionMatrix& m, const btCollisionObject* a, const btCollisionObject* b) {
    int ia = a->getUserIndex3(), ib = b->getUserIndex3();
    if (!m.collides(ia & kLayerMask, ib & kLayerMask)) return false;
    int ba = a->getUserIndex2(), bb = b->getUserIndex2();
    // The test for >= 0 matters because free colliders and characters share the value -1 and would
    // otherwise count as parts of one body.
    if (ba >= 0 && ba == bb) return false;  // parts of one body
    if ((ia | ib) & kTriggerBit) return ((ia | ib) & kHasBodyBit) != 0;
    return ((ia | ib) & kDynamicBit) != 0;
}

// ---- bodies ---------------------------------------------------------------

int PhysicsWorld::Impl::bodyBits(const BodySlot& b) const {
    int bits = (b.desc.layer & kLayerMask) | kHasBodyBit;
    if (!b.desc.kinematic) bits |= kDynamicBit;
    return bits;
}

// Must run again whenever the drag or the fixed step changes, since the converted value depends on
// both.
void PhysicsWorld::Impl::applyDamping(BodySlot& b) {
    // PhysX-style drag v / (1 + drag * dt) per step, as Bullet's (1 - d)^dt.
    float dt = settings.fixedStep;
    // Solves (1 - d)^dt = 1 / (1 + dt * drag) for d. With dt 0.02 and drag 1, d is 1 - 1.02^-50,
    // about 0.63, and Bullet's 0.37^0.02 then gives the wanted factor of about 0.98 per step.
    auto toBullet = [dt](float drag) { return 1.0f - std::pow(1.0f + dt * drag, -1.0f / dt); };
    b.rb->setDamping(std::clamp(toBullet(b.desc.drag), 0.0f, 1.0f), std::clamp(toBullet(b.desc.angularDrag), 0.0f, 1.0f));
}

// A factor of 0 on an axis makes Bullet ignore forces and impulses along it, and 1 leaves it free.
// The linear factor works along world axes.
void PhysicsWorld::Impl::applyFactors(BodySlot& b) {
    auto c = b.desc.constraints;
    auto f = [&](RigidbodyConstraints flag) { return hasFlag(c, flag) ? 0.0f : 1.0f; };
    b.rb->setLinearFactor(btVector3(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                                    f(RigidbodyConstraints::FreezePositionZ)));
    b.rb->setAngularFactor(btVector3(f(RigidbodyConstraints::FreezeRotationX), f(RigidbodyConstraints::FreezeRotationY),
                                     f(RigidbodyConstraints::FreezeRotationZ)));
}

// Makes the Bullet body match its slot again after a change of solids, mass or kinematic state.
// The object's pose is kept although the centre of mass may move, velocities are kept unless the
// body is kinematic, and a dynamic body ends up awake. Each listed solid must already have its
// shape.
void PhysicsWorld::Impl::rebuildBody(uint32_t slot) {
    BodySlot& b = bodies[slot];
    // Read before anything changes, because comFrame and the body's transform are both replaced
    // below.
    btTransform objPose = objectPose(b);
    btVector3 linVel = b.rb->getLinearVelocity(), angVel = b.rb->getAngularVelocity();
    // Bullet sorts a body into its static or non-static lists when it is added, so the body has to
    // be out of the world while its mass, flags and shape change.
    world->removeRigidBody(b.rb.get());

    // Children in the object's frame first, then the centre of mass and principal
    // axes from them (mass shared by volume), then children relative to that.
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    std::vector<btScalar> masses;
    float totalVolume = 0.0f;
    for (uint32_t cs : b.solids) {
        ColliderSlot& c = colliders[cs];
        btTransform local = bt::pose(c.desc.localPosition, c.desc.localRotation) * shapeOffset(c);
        compound->addChildShape(local, c.shape.get());
        masses.push_back(c.desc.shape.volume());
        totalVolume += masses.back();
    }
    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(0, 0, 0);
    float mass = b.desc.mass;
    if (!b.solids.empty()) {
        // Volumes of 1 and 3 with a mass of 8 give shares of 2 and 6. If the volumes add up to
        // nothing, the mass is split evenly, which avoids a division by zero.
        for (auto& m : masses) m = totalVolume > 0.0f ? m / totalVolume * mass : mass / static_cast<float>(masses.size());
        // Fills principal with the centre of mass and the main axes of inertia in the object's
        // frame, and inertia with the moments about those axes. Bullet needs both, since it takes
        // a body's origin as its centre of mass and its inertia as diagonal.
        compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        btTransform inv = principal.inverse();
        // Moving the children by the inverse cancels the shift of the body's own frame, so the
        // shapes stay where they were in the world. The false skips the box update for each child;
        // recalculateLocalAabb does it once at the end.
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, inv * compound->getChildTransform(i), false);
        compound->recalculateLocalAabb();
    } else {
        // No shape yet: inertia of a half-metre ball, so it still turns sensibly.
        inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    }
    b.comFrame = principal;
    b.inertia = inertia;
    // The body gets the new compound before the old one is freed by the move into b.compound, so
    // it never points at a dead shape.
    b.rb->setCollisionShape(compound.get());
    b.compound = std::move(compound);

    int flags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    // Mass 0 keeps forces and contacts from moving the body, and DISABLE_DEACTIVATION keeps it
    // from falling asleep. Its velocity is cleared because Bullet works it out from the change of
    // pose in the next step.
    if (b.desc.kinematic) {
        b.rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.rb->setMassProps(0.0f, btVector3(0, 0, 0));
        b.rb->setActivationState(DISABLE_DEACTIVATION);
        linVel.setZero();
        angVel.setZero();
    } else {
        b.rb->setCollisionFlags(flags);
        b.rb->setMassProps(mass, inertia);
        // The plain setActivationState cannot leave DISABLE_DEACTIVATION, so a body that was
        // kinematic until now needs the forced call to be able to sleep again.
        b.rb->forceActivationState(ACTIVE_TAG);
        b.rb->setDeactivationTime(0.0f);
    }
    b.rb->updateInertiaTensor();
    // The body's frame is the object's pose moved to the centre of mass. With the centre 1 m above
    // an unrotated object's origin, the body sits 1 m higher than the object.
    btTransform t = objPose * b.comFrame;
    b.rb->setWorldTransform(t);
    // With both transforms equal, Bullet sees no movement between them, so a kinematic body does
    // not get a false velocity from the shift of its frame.
    b.rb->setInterpolationWorldTransform(t);
    b.rb->setLinearVelocity(linVel);
    b.rb->setAngularVelocity(angVel);
    b.rb->setUserIndex3(bodyBits(b));
    applyFactors(b);
    applyDamping(b);
    if (b.desc.useGravity) {
        b.rb->setFlags(b.rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    world->addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Set after addRigidBody, which may apply the world's gravity itself, and after setMassProps,
    // because Bullet stores gravity as a force worked out from the current mass.
    b.rb->setGravity(b.desc.useGravity ? bt::vec(settings.gravity) : btVector3(0, 0, 0));

    // Triggers riding on the body carry its dynamic bit; re-adding refreshes pairs.
    for (uint32_t ts : b.triggers) {
        ColliderSlot& c = colliders[ts];
        c.object->setUserIndex3((c.desc.layer & kLayerMask) | kTriggerBit | (bodyBits(b) & (kHasBodyBit | kDynamicBit)));
        readd(c.object.get());
    }
    syncBodyTriggers(b);
    rebuildJointsOf(b);
}

// Drops the object's pairs and lets the broadphase ask the filter about them again. It is meant
// for plain collision objects: a rigid body put back this way would be missing from the dynamics
// world's own body lists.
void PhysicsWorld::Impl::readd(btCollisionObject* o) {
    world->removeCollisionObject(o);
    world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Triggers are separate Bullet objects, so nothing moves them along with their body. Call this
// after each change of the body's pose; it also refreshes their boxes in the broadphase.
void PhysicsWorld::Impl::syncBodyTriggers(const BodySlot& b) {
    if (b.triggers.empty()) return;
    btTransform objPose = objectPose(b);
    for (uint32_t ts : b.triggers) {
        ColliderSlot& c = colliders[ts];
        c.object->setWorldTransform(objPose * bt::pose(c.desc.localPosition, c.desc.localRotation) * shapeOffset(c));
        world->updateSingleAabb(c.object.get());
    }
}

// Wakes the dynamic bodies whose boxes touch the object's box, so that a body resting on something
// that was moved or removed notices it. The 5 cm of padding also catches bodies that rest with a
// small gap. The object needs a live shape, but it may already be out of the world.
void PhysicsWorld::Impl::wakeAround(const btCollisionObject* o) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* ob = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (auto* rb = btRigidBody::upcast(ob); rb && !rb->isStaticOrKinematicObject()) rb->activate(true);
            // Returning true carries on with the search; false could end it at the first hit.
            return true;
        }
    } waker;
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(lo - pad, hi + pad, waker);
}

// ---- collider shapes ------------------------------------------------------

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::buildShape(const ShapeDesc& s, MeshEntry** meshOut) {
    *meshOut = nullptr;
    switch (s.kind) {
        case ShapeKind::Box: {
            btVector3 h = bt::vec(s.scaledHalfExtents());
            auto box = std::make_unique<btBoxShape>(h);
            // A half extent of 0.05 gives a margin of 0.025, and from 0.08 upwards the full 0.04
            // is used. setMargin adjusts the inner core as well, so the outer size of the box does
            // not change.
            box->setMargin(std::min(kBoxMargin, 0.5f * static_cast<float>(h[h.minAxis()])));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(s.scaledRadius());
        case ShapeKind::Capsule: {
            float r = s.scaledRadius(), seg = s.scaledSegment();
            // A capsule without a straight part is just a ball, so it becomes a sphere. Otherwise
            // seg is the distance between the centres of the two end caps, not the full height.
            if (seg <= 0.0f) return std::make_unique<btSphereShape>(r);
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, seg);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, seg);
            return std::make_unique<btCapsuleShape>(r, seg);
        }
        case ShapeKind::Mesh: {
            // Colliders using the same mesh share one entry and its search tree, which is built
            // for the first user. The scale is kept in a light wrapper made for each collider.
            MeshEntry& e = meshes[s.mesh.get()];
            if (!e.shape) {
                // Bullet reads the vertex and index arrays in place and does not copy them, so the
                // entry holds on to the mesh for as long as its tree is in use.
                e.mesh = s.mesh;
                e.arrays = std::make_unique<btTriangleIndexVertexArray>();
                btIndexedMesh part;
                part.m_numTriangles = static_cast<int>(s.mesh->triangleCount());
                part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s.mesh->indices().data());
                part.m_triangleIndexStride = 3 * sizeof(uint32_t);
                part.m_numVertices = static_cast<int>(s.mesh->vertices().size());
                part.m_vertexBase = reinterpret_cast<const unsigned char*>(s.mesh->vertices().data());
                part.m_vertexStride = sizeof(glm::vec3);
                part.m_indexType = PHY_INTEGER;
                part.m_vertexType = PHY_FLOAT;
                e.arrays->addIndexedMesh(part, PHY_INTEGER);
                e.shape = std::make_unique<btBvhTriangleMeshShape>(e.arrays.get(), true, true);
            }
            // Counted once for each shape handed out and given back in releaseMesh. The caller
            // keeps the entry's address, so entries must not move while they are in use.
            ++e.users;
            *meshOut = &e;
            return std::make_unique<btScaledBvhTriangleMeshShape>(e.shape.get(), bt::vec(s.scale));
        }
    }
    return nullptr;
}

// Accepts null for shapes that are not meshes. The last user's release erases the entry, found by
// its address, together with its tree, so the collider's scaled shape must be gone before this is
// called.
void PhysicsWorld::Impl::releaseMesh(MeshEntry* m) {
    if (!m || --m->users > 0) return;
    for (auto it = meshes.begin(); it != meshes.end(); ++it)
        if (&it->second == m) {
            meshes.erase(it);
            return;
        }
}

// Gives the step from the collider's frame to the centre of its Bullet shape. Bullet's primitives
// are centred on their origin, so the scaled centre is added here, while mesh vertices are used as
// they are.
btTransform PhysicsWorld::Impl::shapeOffset(const ColliderSlot& c) const {
    if (c.character) return btTransform(btQuaternion::getIdentity(), bt::vec(c.characterDesc.center));
    if (c.desc.shape.kind == ShapeKind::Mesh) return btTransform::getIdentity();
    return btTransform(btQuaternion::getIdentity(), bt::vec(c.desc.shape.scaledCenter()));
}

// A character stands at its own position without rotation, a collider on a body follows that
// body's live pose, and a free one uses its stored world pose. shapeOffset is not included, so
// callers that place a Bullet object must multiply it in.
btTransform PhysicsWorld::Impl::colliderObjectPose(const ColliderSlot& c) const {
    if (c.character) return btTransform(btQuaternion::getIdentity(), bt::vec(c.characterDesc.position));
    if (c.body != PhysicsHandle<BodyTag>::kNone)
        return objectPose(bodies[c.body]) * bt::pose(c.desc.localPosition, c.desc.localRotation);
    return bt::pose(c.desc.position, c.desc.rotation);
}

// Builds the shape and Bullet object from the slot's description, which must be set before the
// call. Only a solid on a body leaves c.object null; detach and setColliderPose rely on that to
// tell it from a trigger.
void PhysicsWorld::Impl::attach(uint32_t slot) {
    ColliderSlot& c = colliders[slot];
    if (c.character) {
        const CharacterDesc& d = c.characterDesc;
        // A height of 2 and a radius of 0.5 leave a straight part of 1. A height of 0.8 with the
        // same radius would give -0.2, so the part becomes 0 and the character a sphere.
        float seg = std::max(0.0f, d.height - 2.0f * d.radius);
        c.shape = seg > 0.0f ? std::unique_ptr<btCollisionShape>(std::make_unique<btCapsuleShape>(d.radius, seg))
                             : std::unique_ptr<btCollisionShape>(std::make_unique<btSphereShape>(d.radius));
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape.get());
        auto rb = std::make_unique<btRigidBody>(info);
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setActivationState(DISABLE_DEACTIVATION);
        btTransform t = colliderObjectPose(c) * shapeOffset(c);
        rb->setWorldTransform(t);
        rb->setInterpolationWorldTransform(t);
        rb->setFriction(0.0f);
        rb->setUserIndex(static_cast<int>(slot));
        // A character belongs to no body slot. It still carries kHasBodyBit, so triggers notice
        // it, but not the dynamic bit, so it does not pair with static colliders.
        rb->setUserIndex2(-1);
        rb->setUserIndex3((d.layer & kLayerMask) | kHasBodyBit | kCharacterBit);
        c.object = std::move(rb);
        world->addRigidBody(static_cast<btRigidBody*>(c.object.get()), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
        return;
    }
    c.shape = buildShape(c.desc.shape, &c.mesh);
    BodySlot* owner = c.desc.body ? body(c.desc.body) : nullptr;
    c.body = owner ? c.desc.body.index : PhysicsHandle<BodyTag>::kNone;
    if (owner && !c.desc.isTrigger) {
        owner->solids.push_back(slot);
        // The shape must be built and the slot listed before this call, since the rebuild reads
        // both. The collider is then part of the body's compound and needs no object of its own.
        rebuildBody(c.body);
        return;
    }
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(c.shape.get());
    o->setFriction(kFriction);
    o->setUserIndex(static_cast<int>(slot));
    int bits = c.desc.layer & kLayerMask;
    int flags = 0;
    if (c.desc.isTrigger) {
        bits |= kTriggerBit;
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (owner) {
        owner->triggers.push_back(slot);
        bits |= bodyBits(*owner) & (kHasBodyBit | kDynamicBit);
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet skips pairs in which neither object is active. Keeping the trigger active means
        // it is still tested when its own body or the other object is asleep.
        o->setActivationState(DISABLE_DEACTIVATION);
        o->setUserIndex2(static_cast<int>(c.body));
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Asleep, so the per-step box update skips it; moves update it by hand.
        o->setActivationState(ISLAND_SLEEPING);
        o->setUserIndex2(-1);
    }
    o->setCollisionFlags(flags);
    o->setUserIndex3(bits);
    o->setWorldTransform(colliderObjectPose(c) * shapeOffset(c));
    c.object = std::move(o);
    world->addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!owner) wakeAround(c.object.get());
}

// Undoes attach but leaves the description alone, so the slot can be attached again. An object of
// its own is taken out of the world; a solid is struck from its owner's list and the body is
// rebuilt without it.
void PhysicsWorld::Impl::detach(uint32_t slot) {
    ColliderSlot& c = colliders[slot];
    if (c.object) {
        world->removeCollisionObject(c.object.get());
        if (!c.character && c.body != PhysicsHandle<BodyTag>::kNone) {
            auto& t = bodies[c.body].triggers;
            t.erase(std::remove(t.begin(), t.end(), slot), t.end());
        } else if (!c.character) {
            wakeAround(c.object.get());
        }
        c.object.reset();
    } else if (c.body != PhysicsHandle<BodyTag>::kNone) {
        auto& s = bodies[c.body].solids;
        s.erase(std::remove(s.begin(), s.end(), slot), s.end());
        rebuildBody(c.body);
    }
    // Freed only now, because wakeAround still reads the shape and the body's old compound points
    // at it until rebuildBody has run. The mesh entry follows last, since a scaled mesh shape
    // refers to it.
    c.shape.reset();
    releaseMesh(c.mesh);
    c.mesh = nullptr;
    c.body = PhysicsHandle<BodyTag>::kNone;
}

// ---- public: settings and stepping -----------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(settings.fixedStep > 0.0f)) invalid("fixedStep", std::to_string(settings.fixedStep) + " (must be > 0)");
}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return impl_->settings.gravity; }
void PhysicsWorld::setGravity(glm::vec3 g) {
    impl_->settings.gravity = g;
    impl_->world->setGravity(bt::vec(g));  // skips bodies without gravity
    for (auto& b : impl_->bodies)
        if (b.live && !b.desc.kinematic) b.rb->activate(true);
}
float PhysicsWorld::fixedStep() const { return impl_->settings.fixedStep; }
void PhysicsWorld::setFixedStep(float seconds) {
    if (!(seconds > 0.0f)) invalid("fixedStep", std::to_string(seconds) + " (must be > 0)");
    impl_->settings.fixedStep = seconds;
    // The converted damping holds for one step length only, so live bodies get theirs worked out
    // again.
    for (auto& b : impl_->bodies)
        if (b.live) impl_->applyDamping(b);
}
const CollisionMatrix& PhysicsWorld::collisionMatrix() const { return impl_->settings.matrix; }
void PhysicsWorld::setCollisionMatrix(const CollisionMatrix& m) {
    if (m == impl_->settings.matrix) return;
    impl_->settings.matrix = m;
    // The broadphase only asks the filter about new pairs: put everything back in.
    auto& objs = impl_->world->getCollisionObjectArray();
    // Works on a copy of the list, because removing and adding objects reorders the world's own
    // array during the loop.
    std::vector<btCollisionObject*> all(objs.size());
    for (int i = 0; i < objs.size(); ++i) all[static_cast<size_t>(i)] = objs[i];
    for (auto* o : all) {
        // Rigid bodies need their own pair of calls to return to the dynamics world's lists, which
        // readd would not do.
        if (auto* rb = btRigidBody::upcast(o)) {
            impl_->world->removeRigidBody(rb);
            impl_->world->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        } else {
            impl_->readd(o);
        }
    }
}

void PhysicsWorld::step() {
    Impl& w = *impl_;
    float dt = w.settings.fixedStep;
    for (auto& b : w.bodies) {
        if (!b.live) continue;
        if (!b.desc.kinematic) {
            btVector3 av = b.rb->getAngularVelocity();
            float cap = b.desc.maxAngularVelocity;
            // Scales the vector down and keeps its axis: a spin of 10 with a limit of 7 is
            // multiplied by 0.7. A spin of zero never passes the test, so there is no division by
            // zero.
            if (av.length2() > cap * cap) b.rb->setAngularVelocity(av * (cap / av.length()));
            // Kept because the step's contact solving can change the velocity. A kinematic body is
            // handled after the step instead, as Bullet only then has worked out its velocity from
            // its movement.
            b.preStepVelocity = bt::vec(b.rb->getLinearVelocity());
        }
        w.syncBodyTriggers(b);
    }
    // With 0 as the maximum of substeps Bullet takes exactly one step of length dt, without
    // splitting it or saving up leftover time.
    w.world->stepSimulation(dt, 0);
    for (auto& b : w.bodies) {
        if (!b.live) continue;
        if (b.desc.kinematic) b.preStepVelocity = bt::vec(b.rb->getLinearVelocity());
        // The step has moved the bodies, so their triggers are brought along again before contacts
        // are collected and before callers read any poses.
        w.syncBodyTriggers(b);
    }
    w.collectContacts();
}

const std::vector<PairEvent>& PhysicsWorld::events() const { return impl_->events; }

// ---- public: bodies -------------------------------------------------------

BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
    if (auto err = desc.Validate(); !err.empty()) invalid("body", err);
    Impl& w = *impl_;
    uint32_t s = allocSlot(w.bodies, w.freeBodies);
    BodySlot& b = w.bodies[s];
    b.live = true;
    b.desc = desc;
    b.compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, b.compound.get());
    info.m_friction = kFriction;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(-1);
    // wantsPair compares this slot number with the one on the body's triggers, so a body never
    // pairs with its own triggers.
    b.rb->setUserIndex2(static_cast<int>(s));
    btTransform t = bt::pose(desc.position, desc.rotation);
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    b.comFrame = btTransform::getIdentity();
    w.world->addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    w.rebuildBody(s);
    return w.bodyId(s);
}

// Destroys the joints and colliders of the body as well and returns the exit events of those
// colliders. A dead handle gives an empty list.
std::vector<PairEvent> PhysicsWorld::destroyBody(BodyId id) {
    Impl& w = *impl_;
    BodySlot* b = w.body(id);
    if (!b) return {};
    std::vector<PairEvent> exits;
    // Loops over a copy, since destroying a joint may change the body's list. Joints go first so
    // that the rebuilds caused by removing solids find none left.
    for (uint32_t j : std::vector<uint32_t>(b->joints)) w.destroyJointSlot(j);
    std::vector<uint32_t> owned = b->solids;
    owned.insert(owned.end(), b->triggers.begin(), b->triggers.end());
    // Slot order makes the order of the returned events independent of the order in which
    // colliders were attached.
    std::sort(owned.begin(), owned.end());
    for (uint32_t c : owned) {
        auto e = destroyCollider(w.colliderId(c));
        exits.insert(exits.end(), e.begin(), e.end());
    }
    w.world->removeRigidBody(b->rb.get());
    b->rb.reset();
    b->compound.reset();
    b->solids.clear();
    b->triggers.clear();
    b->joints.clear();
    b->live = false;
    // From here on old handles to this slot fail the lookup, even after the slot is used again.
    ++b->generation;
    w.freeBodies.push_back(id.index);
    return exits;
}

bool PhysicsWorld::alive(BodyId id) const { return impl_->body(id) != nullptr; }

void PhysicsWorld::setBodyPose(BodyId id, glm::vec3 position, glm::quat rotation, bool teleport) {
    Impl& w = *impl_;
    BodySlot* b = w.body(id);
    if (!b) return;
    // The caller gives the pose of the object, while Bullet wants that of the centre of mass, so
    // comFrame is applied on top.
    btTransform t = bt::pose(position, glm::normalize(rotation)) * b->comFrame;
    b->rb->setWorldTransform(t);
    // A kinematic body that is moved without teleport keeps its old interpolation pose, and Bullet
    // takes its velocity from the difference: 0.1 m in a step of 0.02 s gives 5 m/s, which can
    // push other bodies. A teleport makes both poses equal, so no velocity arises.
    if (!b->desc.kinematic || teleport) {
        b->rb->setInterpolationWorldTransform(t);
        if (!b->desc.kinematic) b->rb->activate(true);
    }
    w.world->updateSingleAabb(b->rb.get());
    w.syncBodyTriggers(*b);
}

glm::vec3 PhysicsWorld::bodyPosition(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? bt::vec(impl_->objectPose(*b).getOrigin()) : glm::vec3(0.0f);
}
glm::quat PhysicsWorld::bodyRotation(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? bt::quat(impl_->objectPose(*b).getRotation()) : glm::quat(1, 0, 0, 0);
}
glm::vec3 PhysicsWorld::worldCenterOfMass(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? bt::vec(b->rb->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}
BodyDesc PhysicsWorld::bodySettings(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    if (!b) return {};
    // The stored description still holds the pose from creation, so the live one is filled in.
    BodyDesc d = b->desc;
    d.position = bodyPosition(id);
    d.rotation = bodyRotation(id);
    return d;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    BodySlot* b = impl_->body(id);
    if (!b || b->desc.kinematic == kinematic) return;
    b->desc.kinematic = kinematic;
    // A full rebuild is needed because mass, flags, activation and Bullet's body lists all depend
    // on this state.
    impl_->rebuildBody(id.index);
}
void PhysicsWorld::setUseGravity(BodyId id, bool on) {
    BodySlot* b = impl_->body(id);
    if (!b || b->desc.useGravity == on) return;
    b->desc.useGravity = on;
    if (on) {
        // The flag only tells the world whether to hand its gravity to this body. The body's own
        // gravity has to be set as well for the change to take effect now.
        b->rb->setFlags(b->rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->rb->setGravity(bt::vec(impl_->settings.gravity));
    } else {
        b->rb->setFlags(b->rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->rb->setGravity(btVector3(0, 0, 0));
    }
    if (!b->desc.kinematic) b->rb->activate(true);
}
void PhysicsWorld::setMass(BodyId id, float mass) {
    BodySlot* b = impl_->body(id);
    if (!b) return;
    if (!(mass > 0.0f)) invalid("mass", std::to_string(mass) + " (must be > 0)");
    b->desc.mass = mass;
    impl_->rebuildBody(id.index);
}
void PhysicsWorld::setDrag(BodyId id, float drag) {
    BodySlot* b = impl_->body(id);
    if (!b) return;
    b->desc.drag = std::max(0.0f, drag);
    impl_->applyDamping(*b);
}
void PhysicsWorld::setAngularDrag(BodyId id, float drag) {
    BodySlot* b = impl_->body(id);
    if (!b) return;
    b->desc.angularDrag = std::max(0.0f, drag);
    impl_->applyDamping(*b);
}
void PhysicsWorld::setMaxAngularVelocity(BodyId id, float radPerSecond) {
    // Takes effect at the start of the next step, where the limit is applied.
    if (BodySlot* b = impl_->body(id)) b->desc.maxAngularVelocity = std::max(0.0f, radPerSecond);
}
void PhysicsWorld::setConstraints(BodyId id, RigidbodyConstraints c) {
    BodySlot* b = impl_->body(id);
    if (!b) return;
    b->desc.constraints = c;
    impl_->applyFactors(*b);
}
void PhysicsWorld::setBodyLayer(BodyId id, int layer) {
    BodySlot* b = impl_->body(id);
    if (!b || b->desc.layer == layer) return;
    if (layer < 0 || layer > 31) invalid("layer", std::to_string(layer) + " (must be 0..31)");
    b->desc.layer = layer;
    b->rb->setUserIndex3(impl_->bodyBits(*b));
    // Pairs that already exist are not filtered again, so the body is taken out and put back to
    // have them judged by its new layer. The body's triggers have layers of their own and are not
    // touched.
    impl_->world->removeRigidBody(b->rb.get());
    impl_->world->addRigidBody(b->rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? bt::vec(b->rb->getLinearVelocity()) : glm::vec3(0.0f);
}
void PhysicsWorld::setVelocity(BodyId id, glm::vec3 v) {
    BodySlot* b = impl_->body(id);
    if (!b || b->desc.kinematic) return;
    b->rb->setLinearVelocity(bt::vec(v));
    // Setting a velocity of zero does not wake a sleeping body, so stopping it again and again
    // lets it rest.
    if (glm::dot(v, v) > 0.0f) b->rb->activate(true);
}
glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? bt::vec(b->rb->getAngularVelocity()) : glm::vec3(0.0f);
}
void PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 av) {
    BodySlot* b = impl_->body(id);
    if (!b || b->desc.kinematic) return;
    b->rb->setAngularVelocity(bt::vec(av));
    if (glm::dot(av, av) > 0.0f) b->rb->activate(true);
}

// With a mass of 2, a value of 10 and a step of 0.02 s, Force adds 0.1 m/s in one step,
// Acceleration 0.2, Impulse 5 and VelocityChange 10. The first two build up until the next step
// uses and clears them, while the others change the velocity at once.
void PhysicsWorld::addForce(BodyId id, glm::vec3 force, ForceMode mode) {
    BodySlot* b = impl_->body(id);
    if (!b || b->desc.kinematic) return;
    // Bullet applies the factor to forces and impulses itself, but setLinearVelocity does not, so
    // VelocityChange needs it here. Factors are 0 or 1, so applying them twice changes nothing.
    btVector3 f = bt::vec(force) * b->rb->getLinearFactor();
    switch (mode) {
        case ForceMode::Force: b->rb->applyCentralForce(f); break;
        case ForceMode::Acceleration: b->rb->applyCentralForce(f * b->desc.mass); break;
        case ForceMode::Impulse: b->rb->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->rb->setLinearVelocity(b->rb->getLinearVelocity() + f); break;
    }
    b->rb->activate(true);
}
void PhysicsWorld::addForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    BodySlot* b = impl_->body(id);
    if (!b || b->desc.kinematic) return;
    btVector3 f = bt::vec(force);
    // The lever arm runs from the centre of mass, not from the object's origin. A force through
    // that centre adds no spin.
    btVector3 rel = bt::vec(worldPoint) - b->rb->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: b->rb->applyForce(f, rel); break;
        case ForceMode::Acceleration: b->rb->applyForce(f * b->desc.mass, rel); break;
        case ForceMode::Impulse: b->rb->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: b->rb->applyImpulse(f * b->desc.mass, rel); break;
    }
    b->rb->activate(true);
}
void PhysicsWorld::addTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
    BodySlot* b = impl_->body(id);
    if (!b || b->desc.kinematic) return;
    btVector3 t = bt::vec(torque);
    switch (mode) {
        case ForceMode::Force: b->rb->applyTorque(t); break;
        // Multiplying by the world inertia turns the wanted angular acceleration into a torque, so
        // the result does not depend on mass or shape.
        case ForceMode::Acceleration: b->rb->applyTorque(b->rb->getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::Impulse: b->rb->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            b->rb->setAngularVelocity(b->rb->getAngularVelocity() + t * b->rb->getAngularFactor());
            break;
    }
    b->rb->activate(true);
}
void PhysicsWorld::sleep(BodyId id) {
    BodySlot* b = impl_->body(id);
    if (!b || b->desc.kinematic) return;
    // Velocities are cleared so that the body does not carry on with its old motion when it is
    // woken later.
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
}
void PhysicsWorld::wakeUp(BodyId id) {
    if (BodySlot* b = impl_->body(id); b && !b->desc.kinematic) b->rb->activate(true);
}
bool PhysicsWorld::isSleeping(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b && !b->desc.kinematic && b->rb->getActivationState() == ISLAND_SLEEPING;
}

// ---- public: colliders ----------------------------------------------------

ColliderId PhysicsWorld::createCollider(const ColliderDesc& desc) {
    if (auto err = desc.Validate(); !err.empty()) invalid("collider", err);
    Impl& w = *impl_;
    // Refused here because attach would take a dead owner for none and make the collider a free,
    // static one.
    if (desc.body && !w.body(desc.body)) invalid("collider", "body is not alive");
    uint32_t s = allocSlot(w.colliders, w.freeColliders);
    ColliderSlot& c = w.colliders[s];
    c.live = true;
    // The slot may have belonged to a character before, so the mark has to be cleared.
    c.character = false;
    c.desc = desc;
    c.desc.rotation = glm::normalize(c.desc.rotation);
    c.desc.localRotation = glm::normalize(c.desc.localRotation);
    w.attach(s);
    return w.colliderId(s);
}

std::vector<PairEvent> PhysicsWorld::destroyCollider(ColliderId id) {
    Impl& w = *impl_;
    ColliderSlot* c = w.collider(id);
    if (!c) return {};
    auto exits = w.purgePairs(id.index);
    w.detach(id.index);
    c->live = false;
    ++c->generation;
    // Resetting the description also lets go of the mesh it refers to, which a free slot would
    // otherwise keep in memory.
    c->desc = {};
    w.freeColliders.push_back(id.index);
    return exits;
}

bool PhysicsWorld::alive(ColliderId id) const { return impl_->collider(id) != nullptr; }

// Swaps shape, owner and settings under the same handle. The checks come before detach, so a
// rejected description leaves the old collider in place. Characters are ignored.
std::vector<PairEvent> PhysicsWorld::updateCollider(ColliderId id, const ColliderDesc& desc) {
    Impl& w = *impl_;
    ColliderSlot* c = w.collider(id);
    if (!c || c->character) return {};
    if (auto err = desc.Validate(); !err.empty()) invalid("collider", err);
    if (desc.body && !w.body(desc.body)) invalid("collider", "body is not alive");
    std::vector<PairEvent> exits;
    // A collider that turns trigger or changes body starts its contacts afresh.
    if (desc.isTrigger != c->desc.isTrigger || desc.body != c->desc.body) exits = w.purgePairs(id.index);
    w.detach(id.index);
    c->desc = desc;
    w.attach(id.index);
    return exits;
}

// The pose is in world space for a free collider and relative to the body for one that has an
// owner.
void PhysicsWorld::setColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation) {
    Impl& w = *impl_;
    ColliderSlot* c = w.collider(id);
    if (!c || c->character) return;
    rotation = glm::normalize(rotation);
    if (c->body == PhysicsHandle<BodyTag>::kNone) {
        c->desc.position = position;
        c->desc.rotation = rotation;
        c->object->setWorldTransform(w.colliderObjectPose(*c) * w.shapeOffset(*c));
        w.world->updateSingleAabb(c->object.get());
        // Static colliders do not wake bodies by themselves, so neighbours at the new place are
        // woken by hand.
        w.wakeAround(c->object.get());
        return;
    }
    c->desc.localPosition = position;
    c->desc.localRotation = rotation;
    // A trigger only needs its own object moved. A solid shifts the body's centre of mass and
    // inertia, so the whole body is rebuilt, which costs more.
    if (c->object) {
        w.syncBodyTriggers(w.bodies[c->body]);
    } else {
        w.rebuildBody(c->body);
    }
}

BodyId PhysicsWorld::colliderBody(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    if (!c || c->body == PhysicsHandle<BodyTag>::kNone) return {};
    return impl_->bodyId(c->body);
}
bool PhysicsWorld::isTrigger(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    return c && !c->character && c->desc.isTrigger;
}
int PhysicsWorld::colliderLayer(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    // A dead handle gives 0, which is also a valid layer, so check alive first if the difference
    // matters.
    if (!c) return 0;
    return c->character ? c->characterDesc.layer : c->desc.layer;
}
Bounds PhysicsWorld::colliderBounds(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    if (!c) return {};
    btTransform pose = impl_->colliderObjectPose(*c);
    glm::vec3 p = bt::vec(pose.getOrigin());
    if (c->character) {
        const CharacterDesc& d = c->characterDesc;
        glm::vec3 center = p + d.center;
        // The half height is never less than the radius, matching the sphere that attach builds
        // for short characters: height 0.8 and radius 0.5 give 0.5.
        return {center, glm::vec3(d.radius, std::max(d.height * 0.5f, d.radius), d.radius)};
    }
    // Worked out from the description and the live pose rather than from Bullet's box, so it also
    // works for solids, which have no object.
    return c->desc.shape.bounds(p, bt::quat(pose.getRotation()));
}

size_t PhysicsWorld::bodyCount() const {
    // Destroyed slots stay in the vector for later use, so its size is not the count. This walks
    // over the whole vector on each call.
    return static_cast<size_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](auto& b) { return b.live; }));
}
size_t PhysicsWorld::colliderCount() const {
    return static_cast<size_t>(
        std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](auto& c) { return c.live; }));
}
size_t PhysicsWorld::jointCount() const {
    return static_cast<size_t>(std::count_if(impl_->joints.begin(), impl_->joints.end(), [](auto& j) { return j.live; }));
}

}  // namespace eng
