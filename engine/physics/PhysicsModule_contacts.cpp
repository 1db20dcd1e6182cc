// Contacts to components, after the step.
#include "engine/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsModuleData.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

// These accessors give null when no collider is set, so handlers can call them on an empty record.
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* ControllerColliderHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* ControllerColliderHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* ControllerColliderHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

namespace {

// The collider's object, and its body's object when that is another one.
std::vector<Ref<GameObject>> receivers(Collider* c) {
    std::vector<Ref<GameObject>> out{c->gameObject()};
    // A collider on a child of its body's object gives two receivers. With both on one object
    // there is a single entry, so its handlers do not run twice for one contact.
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject()) out.emplace_back(rb->gameObject());
    return out;
}

// The event stores velocity and normals from the side of a, so b gets them negated: a normal of
// (0, 1, 0) for a reads (0, -1, 0) for b. Points and separation are the same from both sides.
Collision seenFrom(const PairEvent& e, Collider* self, Collider* other, bool selfIsA) {
    Collision col;
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    col.contacts.reserve(e.points.size());
    for (const ContactSample& p : e.points)
        col.contacts.push_back({p.point, selfIsA ? p.normal : -p.normal, self, other, p.separation});
    return col;
}

}  // namespace

// Ids are resolved event by event, not up front, so each lookup reflects what earlier handlers
// did. The list must not be one that handlers can change, which is why FixedStep passes a copy.
void PhysicsModule::deliver(const std::vector<PairEvent>& events, WorldData& wd) {
    for (const PairEvent& e : events) {
        // A collider that an earlier callback took out of the world hears no more.
        Collider* a = wd.collider(e.a);
        Collider* b = wd.collider(e.b);
        if (a && b) deliverOne(e, a, b);
    }
}

void PhysicsModule::deliverOne(const PairEvent& e, Collider* a, Collider* b) {
    if (!a || !b) return;
    // Handlers may destroy either collider, so these references are tested again before later
    // receivers are called.
    Ref<Collider> ra(a), rb(b);
    // Both lists are fixed before the first callback: a handler that changes the hierarchy does
    // not change who hears this event.
    auto receiversA = receivers(a), receiversB = receivers(b);
    if (e.trigger) {
        const char* name = e.phase == ContactPhase::Enter  ? "OnTriggerEnter"
                           : e.phase == ContactPhase::Stay ? "OnTriggerStay"
                                                           : "OnTriggerExit";
        auto call = [&e](Component& k, Collider* other) {
            if (e.phase == ContactPhase::Enter) k.OnTriggerEnter(other);
            else if (e.phase == ContactPhase::Stay) k.OnTriggerStay(other);
            else k.OnTriggerExit(other);
        };
        // Side a hears first, then b. Trigger handlers get only the other collider, with no
        // contact points.
        for (auto& g : receiversA)
            if (g && rb) g->ForEachCallbackTarget(name, [&](Component& k) { call(k, rb.get()); });
        for (auto& g : receiversB)
            if (g && ra) g->ForEachCallbackTarget(name, [&](Component& k) { call(k, ra.get()); });
        return;
    }
    const char* name = e.phase == ContactPhase::Enter  ? "OnCollisionEnter"
                       : e.phase == ContactPhase::Stay ? "OnCollisionStay"
                                                       : "OnCollisionExit";
    auto call = [&e](Component& k, const Collision& col) {
        if (e.phase == ContactPhase::Enter) k.OnCollisionEnter(col);
        else if (e.phase == ContactPhase::Stay) k.OnCollisionStay(col);
        else k.OnCollisionExit(col);
    };
    if (ra && rb) {
        // Built once and shared by all receivers on this side.
        Collision forA = seenFrom(e, a, b, true);
        for (auto& g : receiversA)
            if (g) g->ForEachCallbackTarget(name, [&](Component& k) { call(k, forA); });
    }
    // Tested anew because the handlers of a have run since, and seenFrom reads through both
    // colliders. The record for b is also built only now, so its rigidbody is the one attached
    // after those handlers.
    if (ra && rb) {
        Collision forB = seenFrom(e, b, a, false);
        for (auto& g : receiversB)
            if (g) g->ForEachCallbackTarget(name, [&](Component& k) { call(k, forB); });
    }
}

}  // namespace eng
