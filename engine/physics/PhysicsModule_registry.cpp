// Components joining and leaving the worlds.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsModuleData.h"

namespace eng {

namespace {

// Label for log messages; a component without an object shows "?" in place of the name.
std::string who(const Component& c) {
    return c.type().name + " on " + (c.gameObject() ? c.gameObject()->name() : std::string("?"));
}

}  // namespace

// Finds the nearest body at or above the collider that is in the same world. A collider still
// joining has no world_ yet, so its home scene's world is looked up, without making one.
Rigidbody* PhysicsModule::findBody(Collider& c) const {
    const PhysicsWorld* home = c.world_ ? c.world_ : findWorld(homeOf(c.gameObject()));
    if (!home) return nullptr;
    for (Transform* t = c.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        // Bodies outside this world are passed over and the climb goes on. Remove(Rigidbody)
        // relies on this: it clears world_ first, and the body's colliders then find the next one
        // up.
        if (rb && rb->world_ == home) return rb;
    }
    return nullptr;
}

// With a body the pose is given relative to it, without one in world space; only the matching pair
// of fields is filled.
ColliderDesc PhysicsModule::describe(Collider& c, Rigidbody* body) const {
    const Transform* t = c.transform();
    ColliderDesc d;
    d.shape = c.shapeDesc();
    // Only a warning: the mesh is still handed to the world.
    if (d.shape.kind == ShapeKind::Mesh && body && !body->isKinematic())
        Log::warn("physics", who(c) + " rides on a dynamic body: triangle meshes only collide while the body is kinematic");
    d.shape.scale = t->lossyScale();
    d.isTrigger = c.isTrigger();
    d.layer = c.gameObject()->layer();
    if (body) {
        const Transform* bt = body->transform();
        Quaternion inv = glm::inverse(bt->rotation());
        d.body = body->body_;
        // Undoes the body's rotation but not its scale, so the offset stays in world units. For a
        // body at (10, 0, 0) turned 90 degrees about y, a collider at (10, 0, -1) gets the local
        // position (1, 0, 0).
        d.localPosition = inv * (t->position() - bt->position());
        d.localRotation = glm::normalize(inv * t->rotation());
    } else {
        d.position = t->position();
        d.rotation = t->rotation();
    }
    return d;
}

CharacterDesc PhysicsModule::describeCharacter(CharacterController& cc) const {
    const Transform* t = cc.transform();
    // Absolute values keep the radius and height positive under mirrored scales. With scale (-2,
    // 1, 3), radius 0.5 and height 2, the result is radius 0.5 * 3 = 1.5 and height 2. The centre
    // uses the signed scale, so it mirrors along; slope limit, step offset and skin width are not
    // scaled.
    Vector3 s = glm::abs(t->lossyScale());
    return {.position = t->position(),
            .center = cc.center() * t->lossyScale(),
            .radius = cc.radius() * std::max(s.x, s.z),
            .height = cc.height() * s.y,
            .slopeLimit = cc.slopeLimit(),
            .stepOffset = cc.stepOffset(),
            .skinWidth = cc.skinWidth(),
            .layer = cc.gameObject()->layer()};
}

void PhysicsModule::Add(Collider* c) {
    // Already in a world: adding twice does nothing.
    if (c->world_) return;
    GameObject* g = c->gameObject();
    WorldData* wd = dataFor(homeOf(g));
    if (!wd) return;  // an object outside any scene has no physics
    auto* cc = dynamic_cast<CharacterController*>(c);
    try {
        // Stays null for a character, which is never attached to a body here.
        Rigidbody* body = nullptr;
        ColliderId id;
        if (cc) {
            id = wd->world->createCharacter(describeCharacter(*cc));
        } else {
            body = findBody(*c);
            id = wd->world->createCollider(describe(*c, body));
        }
        const Transform* t = c->transform();
        // The object's own scene, not its home: migrate compares against it to notice that the
        // object changed scenes.
        c->scene_ = g->scene();
        c->world_ = wd->world.get();
        c->id_ = id;
        c->body_ = body;
        // The seen values are what syncCollider compares with, so a collider that has not changed
        // since joining costs no update.
        c->seenVersion_ = t->version();
        c->seenScale_ = t->lossyScale();
        c->seenLayer_ = g->layer();
        if (body && !cc) {
            ColliderDesc d = describe(*c, body);
            c->seenLocalPosition_ = d.localPosition;
            c->seenLocalRotation_ = d.localRotation;
        }
        WorldData::put(wd->colliders, id.index, c);
    } catch (const std::invalid_argument& e) {
        // Creation threw before any field was set, so world_ is still null and a later Add can try
        // again.
        Log::error("physics", who(*c) + " is left out of physics: " + e.what());
    }
}

void PhysicsModule::deliverExits(const std::vector<PairEvent>& exits, WorldData& wd, ColliderId leaving, Collider* c) {
    for (const PairEvent& e : exits) {
        // The leaving collider is already out of the world and its id no longer resolves, so c
        // stands in for it. If 7 leaves and the pair is (7, 3), a is c and b is looked up. A side
        // that resolves to null makes deliverOne skip the pair.
        Collider* a = e.a == leaving ? c : wd.collider(e.a);
        Collider* b = e.b == leaving ? c : wd.collider(e.b);
        deliverOne(e, a, b);
    }
}

void PhysicsModule::Remove(Collider* c) {
    WorldData* wd = dataOf(c->world_);
    // Its world is no longer registered, so there is nothing to destroy and nobody to tell.
    if (!wd) {
        c->world_ = nullptr;
        return;
    }
    ColliderId id = c->id_;
    // Cleared before anyone hears of it: an exit handler may enable it again.
    c->world_ = nullptr;
    c->scene_ = nullptr;
    c->id_ = {};
    auto exits = wd->world->destroyCollider(id);
    // Emptied before the handlers run, so that an entry written by a handler that adds a collider
    // is not wiped afterwards.
    if (id.index < wd->colliders.size()) wd->colliders[id.index] = nullptr;
    Ref<Collider> self(c);
    deliverExits(exits, *wd, id, c);
    // The body link is kept until the exits are out, because the body's object hears them too. If
    // a handler enabled the collider again, world_ is set and body_ belongs to the new
    // registration, so it is left alone.
    if (self && !c->world_) c->body_ = nullptr;
}

// Updates the collider under its existing id, so the slot table needs no change. It does nothing
// for a collider that is in no world.
void PhysicsModule::Refresh(Collider* c) {
    WorldData* wd = dataOf(c->world_);
    if (!wd) return;
    try {
        if (auto* cc = dynamic_cast<CharacterController*>(c)) {
            wd->world->updateCharacter(c->id_, describeCharacter(*cc));
        } else {
            Rigidbody* body = findBody(*c);
            ColliderDesc d = describe(*c, body);
            auto exits = wd->world->updateCollider(c->id_, d);
            c->body_ = body;
            c->seenLocalPosition_ = d.localPosition;
            c->seenLocalRotation_ = d.localRotation;
            // Nothing is leaving here, so both sides are looked up in the table.
            deliverExits(exits, *wd, {}, nullptr);
        }
    } catch (const std::invalid_argument& e) {
        Log::error("physics", who(*c) + " keeps its old shape: " + e.what());
    }
    // Recorded after a failure too: a rejected shape is not tried again at each sync, only after
    // the next change.
    const Transform* t = c->transform();
    c->seenVersion_ = t->version();
    c->seenScale_ = t->lossyScale();
    c->seenLayer_ = c->gameObject()->layer();
}

// Colliders below `rb` (or that were on it) find their body again.
void PhysicsModule::attachColliders(WorldData& wd, Rigidbody* from, Rigidbody* to) {
    // Refresh can deliver exits, and a handler may add colliders and resize the table, so a copy
    // is walked.
    std::vector<Ref<Collider>> all = wd.colliders;
    for (auto& ref : all) {
        Collider* c = ref.get();
        if (!c || !c->world_ || dynamic_cast<CharacterController*>(c)) continue;
        bool concerned = (from && c->body_.get() == from) || (to && c->transform()->IsChildOf(to->transform()));
        if (!concerned) continue;
        // Colliders under `to` that have a nearer body keep it and are skipped. With `to` on a
        // vehicle and another body on its turret, a collider below the turret still finds the
        // turret's body.
        if (findBody(*c) != c->body_.get() || c->body_.get() == from) Refresh(c);
    }
}

void PhysicsModule::Add(Rigidbody* rb) {
    if (rb->world_) return;
    GameObject* g = rb->gameObject();
    WorldData* wd = dataFor(homeOf(g));
    if (!wd) return;
    const Transform* t = rb->transform();
    // The angular speed limit is raised to at least 0.001, so a setting of 0 does not reach the
    // world as 0.
    BodyDesc d{.position = t->position(),
               .rotation = t->rotation(),
               .mass = rb->mass_,
               .drag = rb->drag_,
               .angularDrag = rb->angularDrag_,
               .maxAngularVelocity = std::max(rb->maxAngularVelocity_, 1e-3f),
               .useGravity = rb->useGravity_,
               .kinematic = rb->isKinematic_,
               .constraints = rb->constraints_,
               .layer = g->layer()};
    try {
        rb->body_ = wd->world->createBody(d);
    } catch (const std::invalid_argument& e) {
        Log::error("physics", who(*rb) + " is left out of physics: " + e.what());
        return;
    }
    rb->scene_ = g->scene();
    // Must be set before attachColliders, since findBody accepts only bodies whose world_ matches.
    rb->world_ = wd->world.get();
    rb->seenVersion_ = t->version();
    rb->seenLayer_ = g->layer();
    WorldData::put(wd->bodies, rb->body_.index, rb);
    attachColliders(*wd, nullptr, rb);
}

void PhysicsModule::Remove(Rigidbody* rb) {
    WorldData* wd = dataOf(rb->world_);
    if (!wd) {
        rb->world_ = nullptr;
        return;
    }
    BodyId id = rb->body_;
    // Out of the lookups first, so its colliders settle on the next body up or turn static.
    rb->world_ = nullptr;
    rb->scene_ = nullptr;
    // Done while the body still exists in the world, so its colliders are off it before
    // destroyBody. One with another body further up moves to that; one with none gets a world
    // pose.
    attachColliders(*wd, rb, nullptr);
    auto exits = wd->world->destroyBody(id);
    deliver(exits, *wd);
    if (id.index < wd->bodies.size()) wd->bodies[id.index] = nullptr;
    rb->body_ = {};
}

void PhysicsModule::Add(Joint* j) {
    if (j->world_) return;
    WorldData* wd = dataFor(homeOf(j->gameObject()));
    if (!wd) return;
    j->scene_ = j->gameObject()->scene();
    j->world_ = wd->world.get();
    // Nothing is built in the world yet: ensureJoint does that at a sync, once the bodies it needs
    // are in this world.
    j->dirty_ = true;
    wd->joints.emplace_back(j);
}

void PhysicsModule::Remove(Joint* j) {
    WorldData* wd = dataOf(j->world_);
    if (wd) {
        // Needs world_, so it comes before the fields are cleared.
        dropJoint(*j);
        // Also sweeps out entries whose joint is gone.
        std::erase_if(wd->joints, [j](const Ref<Joint>& r) { return !r || r.get() == j; });
    }
    j->world_ = nullptr;
    j->scene_ = nullptr;
}

void PhysicsModule::dropJoint(Joint& j) {
    // The joint may already be gone from the world, so it is checked before being destroyed.
    if (j.world_ && j.world_->alive(j.joint_)) j.world_->destroyJoint(j.joint_);
    j.joint_ = {};
    j.builtA_ = {};
    j.builtB_ = {};
    // Makes ensureJoint build it afresh even if the same bodies come back.
    j.dirty_ = true;
}

CharacterMove PhysicsModule::Move(CharacterController* cc, const Vector3& motion) {
    WorldData* wd = dataOf(cc->world_);
    if (!wd) return {};
    Transform* t = cc->transform();
    // Game code moved the object since the last look, so the character is put there first;
    // otherwise the move would start from its old place.
    if (t->version() != cc->seenVersion_) wd->world->setCharacterPosition(cc->id_, t->position());
    CharacterMove r = wd->world->moveCharacter(cc->id_, motion);
    t->setPosition(r.position);
    // Writing the position changes the version. Recording it keeps the next sync from taking the
    // character's own move for an outside one.
    cc->seenVersion_ = t->version();
    // Touches go out after the move is complete, never from inside the sweeps.
    Ref<GameObject> owner(cc->gameObject());
    for (const CharacterHit& h : r.hits) {
        Collider* other = wd->collider(h.collider);
        // Checked for each hit, as an earlier handler may have removed the other collider or
        // destroyed the owner.
        if (!other || !owner) continue;
        ControllerColliderHit hit{cc, other, h.point, h.normal, h.moveDirection, h.moveLength};
        owner->SendMessage("OnControllerColliderHit", hit);
    }
    return r;
}

Scene* PhysicsModule::homeOf(const GameObject* g) {
    Scene* s = g ? g->scene() : nullptr;
    // Objects in the persistent scene share the active scene's world, so they can touch what is in
    // it.
    if (s && Engine::HasCurrent() && s == Engine::Current().persistentScene()) return Engine::Current().activeScene();
    return s;
}

// Components whose home is no longer this world's scene (kept through a load, or
// their scene is going) leave it: joints first, then colliders, then bodies. With
// `later` they wait for the next step to join their new home's world (which may
// not exist yet); otherwise they join it now, bodies first.
void PhysicsModule::migrate(WorldData& wd, bool later) {
    // Cheap first: only an object whose scene changed since it joined can have moved.
    auto moved = [&](auto* c) {
        if (!c || !c->gameObject()) return false;
        // Must come before the scene comparison: a kept object's own scene is unchanged, yet it
        // has to leave a dead world.
        if (wd.dead) return true;
        if (c->gameObject()->scene() == c->scene_) return false;
        if (homeOf(c->gameObject()) != wd.scene) return true;
        // For example, an object going from the active scene to the persistent one stays in this
        // world. Recording the new scene lets the cheap test above pass next time.
        c->scene_ = c->gameObject()->scene();  // another scene, same world
        return false;
    };
    // Collected before anything is removed, because Remove edits the very tables being walked.
    std::vector<Ref<Joint>> joints;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Rigidbody>> bodies;
    for (auto& r : wd.joints)
        if (Joint* j = r.get(); moved(j)) joints.push_back(r);
    for (auto& r : wd.colliders)
        if (Collider* c = r.get(); c && c->world_ && moved(c)) colliders.push_back(r);
    for (auto& r : wd.bodies)
        if (Rigidbody* b = r.get(); b && b->world_ && moved(b)) bodies.push_back(r);
    if (joints.empty() && colliders.empty() && bodies.empty()) return;
    for (auto& r : joints)
        if (r) Remove(r.get());
    // Removing a collider runs exit handlers, which may destroy others on the list, so each
    // reference is tested again.
    for (auto& r : colliders)
        if (r) Remove(r.get());
    for (auto& r : bodies)
        if (r) Remove(r.get());
    for (auto& r : bodies) pendingBodies_.push_back(r);
    for (auto& r : colliders) pendingColliders_.push_back(r);
    for (auto& r : joints) pendingJoints_.push_back(r);
    if (!later) addPending();
}

void PhysicsModule::addPending() {
    // Taken out first, so anything queued while these are added lands in fresh lists instead of
    // the ones being walked. The clears are needed because a moved-from vector has no guaranteed
    // content.
    auto bodies = std::move(pendingBodies_);
    auto colliders = std::move(pendingColliders_);
    auto joints = std::move(pendingJoints_);
    pendingBodies_.clear();
    pendingColliders_.clear();
    pendingJoints_.clear();
    // Bodies join before colliders so that findBody can see them. A component disabled while it
    // waited is dropped, and one that has already joined again is turned away by Add.
    for (auto& r : bodies)
        if (r && r->isActiveAndEnabled()) Add(r.get());
    for (auto& r : colliders)
        if (r && r->isActiveAndEnabled()) Add(r.get());
    for (auto& r : joints)
        if (r && r->isActiveAndEnabled()) Add(r.get());
}

}  // namespace eng
