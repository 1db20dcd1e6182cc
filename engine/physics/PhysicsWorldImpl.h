#pragma once
// Inside of PhysicsWorld, shared by its topic files. Not for use outside
// engine/physics: it is where Bullet shows.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace bt {
inline btVector3 vec(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion quat(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat quat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform pose(glm::vec3 p, glm::quat q) {
    return btTransform(quat(q), vec(p));
}
}  // namespace bt

// Bits kept in btCollisionObject::userIndex3, read by the pair filter and queries
// without touching the slots. userIndex is the collider slot (-1 for a body's own
// object), userIndex2 the body slot (-1 when none).
enum ObjectBits : int {
    kLayerMask = 31,
    kTriggerBit = 1 << 5,
    kHasBodyBit = 1 << 6,  // kinematic or dynamic body, or a character
    kDynamicBit = 1 << 7,
    kCharacterBit = 1 << 8,
};

struct MeshEntry {
    std::shared_ptr<const CollisionMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    int users = 0;
};

struct BodySlot {
    uint32_t generation = 0;
    bool live = false;
    BodyDesc desc;  // current settings; desc.position/rotation are not kept up to date
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    btTransform comFrame = btTransform::getIdentity();  // object frame to centre-of-mass frame
    btVector3 inertia{0, 0, 0};
    std::vector<uint32_t> solids;    // collider slots; compound child i is solids[i]
    std::vector<uint32_t> triggers;  // collider slots following the body
    std::vector<uint32_t> joints;
    glm::vec3 preStepVelocity{0.0f};
};

struct ColliderSlot {
    uint32_t generation = 0;
    bool live = false;
    ColliderDesc desc;
    bool character = false;
    CharacterDesc characterDesc;
    std::unique_ptr<btCollisionShape> shape;
    MeshEntry* mesh = nullptr;                  // shared search tree in use, when a mesh
    std::unique_ptr<btCollisionObject> object;  // null for a solid collider on a body
    uint32_t body = PhysicsHandle<BodyTag>::kNone;
};

struct JointSlot {
    uint32_t generation = 0;
    bool live = false;
    JointDesc desc;
    // Joint frames in each object's space, fitted at creation; rebuilt into body
    // frames whenever a body's centre of mass moves.
    btTransform frameA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();
    std::unique_ptr<btTypedConstraint> constraint;
};

struct PairRecord {
    uint64_t key = 0;
    ColliderId a, b;
    bool trigger = false;
};

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& s);
    ~Impl();

    PhysicsSettings settings;
    // Bullet's default pools hold 4096 manifolds and 4096 contact algorithms (about
    // 4 MiB a world, written through at creation); a level keeps a few dozen pairs
    // touching, and past the pool Bullet allocates from the heap.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<BodySlot> bodies;
    std::vector<ColliderSlot> colliders;
    std::vector<JointSlot> joints;
    std::vector<uint32_t> freeBodies, freeColliders, freeJoints;
    std::map<const CollisionMesh*, MeshEntry> meshes;

    std::vector<PairRecord> pairs;  // sorted by key: the contacts of the last step
    std::vector<PairEvent> events;

    // Lookups; null for a dead or foreign handle.
    BodySlot* body(BodyId id);
    const BodySlot* body(BodyId id) const;
    ColliderSlot* collider(ColliderId id);
    const ColliderSlot* collider(ColliderId id) const;
    JointSlot* joint(JointId id);
    const JointSlot* joint(JointId id) const;
    BodyId bodyId(uint32_t slot) const { return {slot, bodies[slot].generation}; }
    ColliderId colliderId(uint32_t slot) const { return {slot, colliders[slot].generation}; }

    static bool wantsPair(const CollisionMatrix& m, const btCollisionObject* a, const btCollisionObject* b);

    // Bodies
    btTransform objectPose(const BodySlot& b) const { return b.rb->getWorldTransform() * b.comFrame.inverse(); }
    void rebuildBody(uint32_t slot);  // shape, mass, flags, then back into the world
    void applyDamping(BodySlot& b);
    void applyFactors(BodySlot& b);
    int bodyBits(const BodySlot& b) const;

    // Colliders
    std::unique_ptr<btCollisionShape> buildShape(const ShapeDesc& s, MeshEntry** meshOut);
    void releaseMesh(MeshEntry* m);
    btTransform shapeOffset(const ColliderSlot& c) const;  // collider object to shape frame
    btTransform colliderObjectPose(const ColliderSlot& c) const;
    void attach(uint32_t slot);  // puts a filled slot into the world
    void detach(uint32_t slot);  // takes it out, keeps the slot
    void syncBodyTriggers(const BodySlot& b);
    void wakeAround(const btCollisionObject* o);
    void readd(btCollisionObject* o);

    // Joints
    void buildConstraint(uint32_t slot);
    void dropConstraint(JointSlot& j);
    void rebuildJointsOf(const BodySlot& b);
    void destroyJointSlot(uint32_t slot);

    // Contacts
    void collectContacts();
    std::vector<PairEvent> purgePairs(uint32_t colliderSlot);
    ColliderId resolveCollider(const btCollisionObject* o, int childIndex) const;
    glm::vec3 velocityOf(ColliderId c, bool preStep) const;
};

}  // namespace eng
