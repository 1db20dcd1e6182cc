// Contacts: read Bullet's manifolds after a step, one record per collider pair,
// and compare with the previous step's records.
#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {

// Solid contacts count within this gap (metres): resting bodies hover about this
// close. Triggers need a real overlap.
constexpr float kContactSlop = 0.01f;

// Packs a's slot into the high half and b's into the low, so slots 2 and 7 give 0x0000000200000007
// and keys sort by a, then b. Generations are left out: a pair must be purged before its slot goes
// to a new collider, or the newcomer's first contact would read as Stay.
uint64_t pairKey(ColliderId a, ColliderId b) { return (static_cast<uint64_t>(a.index) << 32) | b.index; }

struct Gathered {
    uint64_t key;
    ColliderId a, b;
    bool trigger;
    std::vector<ContactSample> points;
};

}  // namespace

// An object with its own collider slot answers directly. A body's own object has -1 there, so the
// compound child index picks the solid instead, which relies on solids keeping the order of the
// compound's children. Gives an empty handle when neither leads to a collider.
ColliderId PhysicsWorld::Impl::resolveCollider(const btCollisionObject* o, int childIndex) const {
    int cs = o->getUserIndex();
    if (cs >= 0) return colliderId(static_cast<uint32_t>(cs));
    int bs = o->getUserIndex2();
    if (bs < 0) return {};
    const BodySlot& b = bodies[static_cast<size_t>(bs)];
    if (b.solids.empty()) return {};
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < b.solids.size())
        return colliderId(b.solids[static_cast<size_t>(childIndex)]);
    // A child index out of range, such as -1, falls back to the first solid.
    return colliderId(b.solids.front());
}

// Static colliders count as still. preStep matters only for colliders on a body; a character gives
// its current velocity either way.
glm::vec3 PhysicsWorld::Impl::velocityOf(ColliderId c, bool preStep) const {
    const ColliderSlot& s = colliders[c.index];
    if (s.character) return bt::vec(static_cast<const btRigidBody*>(s.object.get())->getLinearVelocity());
    if (s.body == PhysicsHandle<BodyTag>::kNone) return glm::vec3(0.0f);
    const BodySlot& b = bodies[s.body];
    return preStep ? b.preStepVelocity : bt::vec(b.rb->getLinearVelocity());
}

void PhysicsWorld::Impl::collectContacts() {
    // Every usable point tagged with its pair, then grouped by pair: a pair may
    // span several manifolds (parts of a compound body).
    struct Tagged {
        uint64_t key;
        ColliderId a, b;
        bool trigger;
        ContactSample sample;
    };
    std::vector<Tagged> tagged;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        // Bullet keeps a manifold while bounding boxes overlap, so it may hold no points.
        if (count == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        bool trigger = ((oa->getUserIndex3() | ob->getUserIndex3()) & kTriggerBit) != 0;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            float d = p.getDistance();
            // Distance is negative when penetrating: a gap of 0.006 counts for solids but not for
            // a trigger.
            if (d > (trigger ? 0.0f : kContactSlop)) continue;
            ColliderId ca = resolveCollider(oa, p.m_index0);
            ColliderId cb = resolveCollider(ob, p.m_index1);
            if (!ca || !cb || ca == cb) continue;
            glm::vec3 normal = bt::vec(p.m_normalWorldOnB);  // from b's surface toward a
            // Bullet may name the two in either order; a fixed order gives the pair one key, and
            // flipping the normal keeps it pointing from b toward a.
            if (cb < ca) {
                std::swap(ca, cb);
                normal = -normal;
            }
            glm::vec3 point = (bt::vec(p.getPositionWorldOnA()) + bt::vec(p.getPositionWorldOnB())) * 0.5f;
            tagged.push_back({pairKey(ca, cb), ca, cb, trigger, {point, normal, d}});
        }
    }
    // Grouping needs equal keys side by side; stability keeps a pair's points in manifold order.
    std::stable_sort(tagged.begin(), tagged.end(), [](const Tagged& x, const Tagged& y) { return x.key < y.key; });
    std::vector<Gathered> now;
    for (const Tagged& t : tagged) {
        // A trigger pair still gets its entry, just without points.
        if (now.empty() || now.back().key != t.key) now.push_back({t.key, t.a, t.b, t.trigger, {}});
        if (!t.trigger) now.back().points.push_back(t.sample);
    }

    events.clear();
    std::vector<PairRecord> next;
    next.reserve(now.size());
    auto bodyOf = [this](ColliderId c) {
        const ColliderSlot& s = colliders[c.index];
        return s.body == PhysicsHandle<BodyTag>::kNone ? BodyId{} : bodyId(s.body);
    };
    // Both lists are sorted by key, so one walk matches them: old keys 3, 5 against new 5, 8 give
    // Exit 3, Stay 5, Enter 8.
    size_t pi = 0;
    for (auto& g : now) {
        while (pi < pairs.size() && pairs[pi].key < g.key) {
            const PairRecord& old = pairs[pi++];
            events.push_back({ContactPhase::Exit, old.trigger, old.a, old.b, bodyOf(old.a), bodyOf(old.b), {}, {}});
        }
        bool continues = pi < pairs.size() && pairs[pi].key == g.key;
        if (continues) ++pi;
        ContactPhase phase = continues ? ContactPhase::Stay : ContactPhase::Enter;
        // The solver has already changed the velocities of a new contact, so Enter uses those from
        // before the step. With a falling at -5 onto a static b, rel.y is 0 - (-5) = 5.
        glm::vec3 rel = velocityOf(g.b, !continues) - velocityOf(g.a, !continues);
        events.push_back({phase, g.trigger, g.a, g.b, bodyOf(g.a), bodyOf(g.b), std::move(g.points), rel});
        next.push_back({g.key, g.a, g.b, g.trigger});
    }
    while (pi < pairs.size()) {
        const PairRecord& old = pairs[pi++];
        events.push_back({ContactPhase::Exit, old.trigger, old.a, old.b, bodyOf(old.a), bodyOf(old.b), {}, {}});
    }
    pairs = std::move(next);
}

// Erasing the records keeps the next collectContacts from reporting these exits again, and leaves
// the rest sorted. Bodies are looked up here, so the slots must still name theirs when this runs.
std::vector<PairEvent> PhysicsWorld::Impl::purgePairs(uint32_t colliderSlot) {
    std::vector<PairEvent> exits;
    auto bodyOf = [this](ColliderId c) {
        const ColliderSlot& s = colliders[c.index];
        return s.body == PhysicsHandle<BodyTag>::kNone ? BodyId{} : bodyId(s.body);
    };
    for (const PairRecord& r : pairs)
        if (r.a.index == colliderSlot || r.b.index == colliderSlot)
            exits.push_back({ContactPhase::Exit, r.trigger, r.a, r.b, bodyOf(r.a), bodyOf(r.b), {}, {}});
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [&](const PairRecord& r) { return r.a.index == colliderSlot || r.b.index == colliderSlot; }),
                pairs.end());
    return exits;
}

}  // namespace eng
