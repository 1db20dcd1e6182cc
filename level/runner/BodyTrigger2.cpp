/*
 * Turns the physics contacts of one bone into the twin's knock-down count. OnCollisionEnter
 * filters a contact and, if it counts, records it in `t` and `collision` and raises
 * twin->collision once per bone through `c`; OnCollisionExit takes the record out again. Update
 * gives the bone's share back once its own contacts are gone or it has come to rest.
 * CarController2 reads twin->collision each frame to decide between following and tumbling, so
 * each raise must be matched by one release or a reset to 0.
 */
#include "level/runner/BodyTrigger2.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "level/PlatForm.h"
#include "level/obstacles/ElasticBall.h"
#include "level/obstacles/FloatPlatform.h"
#include "level/obstacles/StandPlatform.h"
#include "level/runner/CarController2.h"
#include "level/runner/ThirdPersonController.h"

namespace {
constexpr int kGroundLayer = 16;

bool contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}
}  // namespace

ENG_REGISTER(BodyTrigger2) {
    ENG_FIELD(car);
    ENG_FIELD(collision);
    ENG_FIELD(c);
    ENG_FIELD(t);
    ENG_FIELD(target);
    ENG_FIELD(distance);
}

void BodyTrigger2::Start() {
    if (car && contains(gameObject()->name(), "Spine1")) car->xiong = transform();
    c = false;
    t.clear();
    if (auto* joint = gameObject()->GetComponent<eng::CharacterJoint>())
        if (eng::Rigidbody* other = joint->connectedBody()) {
            target = other->transform();
            distance = glm::length(transform()->position() - target->position());
        }
}

// Each early return leaves `t` and `collision` untouched, so the later exit of an ignored contact
// finds no entry and changes nothing.
void BodyTrigger2::OnCollisionEnter(const eng::Collision& hit) {
    CarController2* twin = car.get();
    ThirdPersonController* r = twin ? twin->car.get() : nullptr;
    eng::GameObject* o = hit.gameObject();
    if (!r || !o) return;
    // The twin's own bones touching one another (a knee against the other thigh in
    // a clip's pose, or while it tumbles) are no hit: only the world knocks it down.
    if (o->transform()->IsChildOf(twin->transform())) return;
    const eng::ContactPoint first = hit.GetContact(0);
    const eng::Vector3 n = first.normal, p = first.point;

    // An elastic ball under the bone: a bounce.
    if (o->GetComponent<ElasticBall>() && r->isControllable && n.y > 0.5f) {
        r->OnControllerColliderHit(hit.collider);
        return;
    }
    // The lift of 0.3 and the count come once, guarded by `c`; further contacts of this bone are
    // only recorded.
    if (r->tan >= 1) {
        // Bouncing: any contact counts, lifting the runner off what it hit.
        if (!c) {
            r->move({0, 0.3f, 0});
            ++twin->collision;
            c = true;
        }
    } else {
        // Grabbing the edge of a high step while dropping toward it.
        if (r->_animation && r->_animation->IsPlaying("drop") && o->GetComponent<StandPlatform>()) {
            auto* oc = o->GetComponent<eng::Collider>();
            const eng::Bounds b = oc ? oc->bounds() : eng::Bounds{};
            // The contact must lie on the +x half of the step and the left hand above its top.
            if (oc && twin->hand && p.x > b.center.x && twin->hand->position().y > b.center.y + b.extents.y) {
                if (!r->isDrop && r->platform.get() != o) {
                    r->isDrop = true;
                    r->platform = o;
                    r->Drop();
                }
                return;
            }
        }
        eng::Transform* parent = o->transform()->parent();
        if (!o->GetComponent<FloatPlatform>() && r->platform && r->lastplatform && parent &&
            parent == r->lastplatform->transform())
            return;  // a piece of the platform group the runner stands on
        // For a unit normal, 0.5 is the cosine of 60°, so surfaces tilted up to nearly 60° from
        // level count as support, not as a hit.
        if (r->platform.get() == o || n.y > 0.5f) return;
        if (o->layer() == kGroundLayer && contains(gameObject()->name(), "Calf")) return;
        if (r->whosyourdaddy) return;

        // The first counted contact uses up the push even if it matches no kind below;
        // CarController2::gogogo clears `zhuang` while the twin follows.
        if (!twin->zhuang) {
            eng::Rigidbody* pelvis = twin->body ? twin->body->GetComponent<eng::Rigidbody>() : nullptr;
            auto push = [&](const eng::Vector3& velocity, const eng::Vector3& by) {
                if (pelvis) pelvis->setVelocity(pelvis->velocity() + velocity);
                twin->move(by);
            };
            if (parent && contains(parent->gameObject()->name(), "PullCube")) {
                push({0, 0, 50}, {0, 0, 0.5f});
                twin->heavy = true;
            }
            if (parent && contains(parent->gameObject()->name(), "SO_Ball")) {
                // With n.z = 0.6 the pelvis gains 30 along z and the contact is heavy; with n.z =
                // -0.6 it gains -30 and is not.
                push({0, 0, n.z * 50}, {n.x * 0.05f, 0, n.z * 0.05f});
                twin->heavy = n.z > 0.1f;
            }
            if (contains(o->name(), "door")) {
                push({n.x * 20, 0, n.z * 20}, {n.x * 0.05f, 0, n.z * 0.05f});
                twin->heavy = true;
            }
            twin->zhuang = true;
        }
        if (!c) {
            // Must come before the increment: only the first bone to count finds 0 here and places
            // the effect.
            if (twin->collision == 0 && !r->whosyourdaddy) twin->hurt(p);
            ++twin->collision;
            c = true;
        }
        // Kept for CarController2::isStuck, which compares the bones with the top of this object.
        if (o->name() == "Pitfall") twin->pitfall = o;
    }
    t.emplace_back(o->transform());
    ++collision;
}

void BodyTrigger2::OnCollisionExit(const eng::Collision& hit) {
    eng::Transform* o = hit.transform();
    // Takes out one entry only: an object entered twice needs two exits.
    auto it = std::find_if(t.begin(), t.end(), [&](const eng::Ref<eng::Transform>& x) { return x.get() == o; });
    if (it == t.end()) return;
    t.erase(it);
    --collision;
}

void BodyTrigger2::Update() {
    CarController2* twin = car.get();
    if (!twin) return;
    // The twin's count was reset from outside, for instance by a fall below -12, so the bone
    // forgets its own share too.
    if (twin->collision == 0) {
        collision = 0;
        c = false;
        t.clear();
    }
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) {
        const eng::Vector3 v = body->velocity(), w = body->angularVelocity();
        // Both limits are squared, so about 0.32 units or radians per second. A bone resting
        // against an obstacle gives up its contacts; otherwise twin->collision would stay above 0
        // and Down could not hand control back.
        if (glm::dot(w, w) < 0.1f && glm::dot(v, v) < 0.1f && collision > 0) collision = 0;
    }
    if (c && collision == 0) {
        c = false;
        if (twin->collision != 0) --twin->collision;
    }
    if (target && twin->collision != 0) {
        // No stretching while contacts last: back to the first frame's distance.
        const eng::Vector3 from = target->position(), at = transform()->position();
        const float d = glm::length(at - from);
        // d > 0 keeps the division defined. With the target at height 1, the bone at 0.5 and a
        // distance of 0.4, the bone moves to 0.6.
        if (d != distance && d > 0) transform()->setPosition(from + (at - from) / d * distance);
    }
}
