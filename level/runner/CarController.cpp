/*
 * Runs the rig through three states that Update checks in order: thrown, getting up and free.
 * While `collision` is set, the hidden rig copies the pose of the ragdoll in `leap`; once it is 0
 * again with `arise` set, the rig is placed upright, kinematic, for the arise clip. Otherwise Move
 * turns the arrow-key balance in `move_status` into a clip and a step along x, and a rope
 * overrides the resulting position.
 */
#include "level/runner/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "level/obstacles/EndRope.h"
#include "level/runner/CarController2.h"

ENG_REGISTER(CarController) {
    ENG_FIELD(body);
    ENG_FIELD(sensitivity);
    ENG_FIELD(rope);
    ENG_FIELD(withRope);
    ENG_FIELD(justRope);
    ENG_FIELD(collion_object);
}

namespace {
constexpr const char* kCarControllerTag = "CarController";
}

void CarController::Awake() {
    instance = this;
    jump = true;
    time = 0;
    collision = 0;
    withRope = justRope = false;
    arisetime = 0;
    squat = squattype = false;
    jump_speed = 3;
    isJumping = arise = false;
    speed = 0;
    move_status = 0;
}

eng::Animation* CarController::clips() const {
    return gameObject()->GetComponent<eng::Animation>();
}

// The name is recorded even without an Animation component; Move compares against it so that a
// running clip is not started again every frame.
void CarController::ChangeAnimationStatus(const std::string& name) {
    if (eng::Animation* a = clips()) a->Play(name);
    last_animation_status = name;
}

// Parents are written before children, because moving a parent carries its children along.
// Children are paired by index and surplus ones on either side are left alone.
void CarController::copy(eng::Transform* a, eng::Transform* b) {
    if (!a || !b) return;
    a->setPosition(b->position());
    a->setLocalRotation(b->localRotation());
    const int n = std::min(a->childCount(), b->childCount());
    for (int i = 0; i < n; ++i) copy(a->GetChild(i), b->GetChild(i));
}

// Only the drawing is switched, so the hidden rig keeps updating and can go on copying the
// ragdoll's pose.
void CarController::EnAble(bool t, eng::Transform* a) {
    if (!a) return;
    for (eng::Renderer* r : a->gameObject()->GetComponentsInChildren<eng::Renderer>(true)) r->setEnabled(t);
}

// Heights are compared with the first point only: 1.0, 1.08 and 0.92 pass although the last two
// differ by 0.16. An empty list gives true.
bool CarController::Stand(const std::vector<eng::Vector3>& points) {
    for (const eng::Vector3& p : points)
        if (std::abs(p.y - points.front().y) > 0.1f) return false;
    return true;
}

void CarController::trigger() {
    if (collision != 0) return;
    auto t = eng::Resources::Load<eng::Template>(kRagdollTemplate);
    if (!t) {
        // Without the ragdoll there is nothing to throw; the rig stays in play.
        eng::Log::error(kCarControllerTag, std::string("no ragdoll template at \"") + kRagdollTemplate + "\"");
        return;
    }
    // Set only after the template has loaded, so a failed load leaves the rig free and a later
    // call tries again.
    collision = 1;
    eng::GameObject* copyOf = eng::Instantiate(*t);
    copy(copyOf->transform(), transform());
    if (CarController2* twin = copyOf->GetComponent<CarController2>()) twin->root = gameObject();
    leap = copyOf;
    EnAble(false, transform());
}

void CarController::restart() {
    const eng::Vector3 at{3, 1.3f, 0};
    if (body) body->transform()->setPosition(at);
    transform()->setPosition(at);
    ChangeAnimationStatus("movement_await");
    transform()->setLocalScale({1, 1, 1});
    transform()->setEulerAngles({0, 90, 0});
    arise = false;
    jump = true;
    withRope = false;
    // Undoes the kinematic state in case the restart interrupts getting up.
    if (auto* b = gameObject()->GetComponent<eng::Rigidbody>()) b->setIsKinematic(false);
    EnAble(true, transform());
    collision = 0;
}

void CarController::OnTriggerEnter(eng::Collider*) {
    isJumping = false;
}

void CarController::Update() {
    using eng::Input;
    using eng::KeyCode;
    if (Input::GetKeyDown(KeyCode::LeftAlt)) trigger();
    // Presses and releases are summed before any early return, so a key let go while the rig is
    // thrown still balances its press. Right held and then left as well gives 0; letting right go
    // then gives -1, a retreat.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) move_status -= 1;
    if (Input::GetKeyUp(KeyCode::RightArrow)) move_status -= 1;
    if (Input::GetKeyUp(KeyCode::LeftArrow)) move_status += 1;
    if (Input::GetKeyDown(KeyCode::RightArrow)) move_status += 1;

    const float now = eng::Time::time();
    eng::Animation* a = clips();
    if (collision != 0) {
        if (a) a->Stop();
        if (leap) copy(transform(), leap->transform());
        // Set on each thrown frame, so getting up begins on the first free frame with the rig
        // above height 0.
        arise = true;
        return;
    }
    if (arise && transform()->position().y > 0) {
        auto* b = gameObject()->GetComponent<eng::Rigidbody>();
        // The first pass finds the clip not yet playing and falls through to the setup below;
        // later passes wait here until more than a second has gone by, then give the body back to
        // physics.
        if (a && a->IsPlaying("movement_arise")) {
            if (now - arisetime > 1) {
                arise = false;
                if (b) b->setIsKinematic(false);
            }
            return;
        }
        arisetime = now;
        transform()->setEulerAngles({0, 90, 0});
        if (b) b->setIsKinematic(true);
        float x = body ? body->transform()->position().x : transform()->position().x;
        if (collion_object) {
            // At least 0.5 inside either end of what it gets up on.
            const float c = collion_object->transform()->position().x;
            const float w = collion_object->transform()->localScale().x;
            const float lo = c - w / 2 + 0.5f, hi = c + w / 2 - 0.5f;
            // For a centre of 10 and a width of 4 the range is 8.5 to 11.5, so 12 becomes 11.5. A
            // width of 0.8 gives 10.1 to 9.9, for which std::clamp is undefined, so the centre is
            // taken.
            x = lo <= hi ? std::clamp(x, lo, hi) : c;
        }
        transform()->setPosition({x, 0.65f, 0});
        ChangeAnimationStatus("movement_arise");
        return;
    }
    if (body && body->transform()->position().y < 0) trigger();
    Move();
    isJumping = false;
    if (withRope) {
        // Comes after Move, so the rope's position replaces whatever step was just made.
        if (rope) transform()->setPosition(rope->transform()->position());
        if (last_animation_status != "movement_await") ChangeAnimationStatus("movement_await");
        if (Input::GetKeyDown(KeyCode::LeftControl)) {
            jump = false;
            withRope = false;
            if (EndRope* end = rope ? rope->GetComponent<EndRope>() : nullptr) {
                // Hands the moment of letting go to the rope end.
                end->time = now;
                end->justrope = true;
            }
            justRope = true;
            move_status += 1;
        }
    }
}

void CarController::Move() {
    // A squat plays its start clip once, through `squattype`, and returns before any walking.
    if (squat && jump) {
        if (squattype) {
            ChangeAnimationStatus("movement_squat_start");
            squattype = false;
        }
        return;
    }
    std::string clip;
    if (move_status > 0) {
        speed = 3;
        clip = "movement_run";
    } else if (move_status < 0) {
        speed = -2;
        clip = "movement_retreat";
    } else {
        speed = 0;
        clip = "movement_await";
    }
    if (clip != last_animation_status && jump && collision == 0) {
        if (eng::Animation* a = clips()) a->Stop();
        ChangeAnimationStatus(clip);
        if (move_status == 0) {
            const eng::Vector3 p = transform()->position();
            // Coming to a stop brings the rig back to z = 0.
            transform()->setPosition({p.x, p.y, 0});
        }
    }
    if (move_status != 0 && collision == 0) {
        const eng::Vector3 p = transform()->position();
        transform()->setPosition({p.x + speed * eng::Time::deltaTime(), p.y, p.z});
    }
}
