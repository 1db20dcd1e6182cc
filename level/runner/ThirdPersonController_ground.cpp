// The runner and the ground: the ground test, the water line, hits, lying
// knocked down, getting up and hanging from a step.
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "level/GameController.h"
#include "level/IPlayingButtonListenner.h"
#include "level/PlatForm.h"
#include "level/audio/AudioManager.h"
#include "level/obstacles/ElasticBall.h"
#include "level/runner/ThirdPersonController.h"

namespace {
// Every ground test goes through here, so all of them look straight down and use the same mask.
bool groundRay(const eng::Vector3& from, float length, eng::RaycastHit& hit) {
    return eng::Physics::Raycast(from, {0, -1, 0}, hit, length, ThirdPersonController::kGroundMask);
}
}  // namespace

// Looks for a PlatForm on the object hit, then on its direct parent. If neither has one, platform
// still changes while lastplatform keeps the earlier piece. The object must not be null.
void ThirdPersonController::TakeGround(eng::GameObject* hit) {
    platform = hit;
    if (PlatForm* p = hit->GetComponent<PlatForm>())
        lastplatform = p;
    else if (eng::Transform* parent = hit->transform()->parent())
        if (PlatForm* pp = parent->gameObject()->GetComponent<PlatForm>()) lastplatform = pp;
}

// More than a query: it also snaps the runner to the ground, records the platform, plays the
// landing sound and may call trigger, so an extra call in a frame has effects. A runner on a child
// of its last piece is held to it by the long ray; otherwise it has to land.
bool ThirdPersonController::IsGrounded() {
    // A hanging runner counts as grounded without a ray, so nothing moves it off the step.
    if (isDrop) return true;
    GameController* g = game();
    const bool low = g && g->low;
    eng::Vector3 p = transform()->position();
    eng::RaycastHit a;
    if (!groundRay(p + eng::Vector3{0, 1, 0}, 10, a)) return false;
    eng::GameObject* o = a.gameObject();
    eng::Transform* parent = o->transform()->parent();
    // The runner stays on the piece it stood on.
    if (!jumping && lastplatform && parent == lastplatform->transform() && !lastplatform->free) {
        if (a.normal.y > 0) {
            // The feet rest 0.01 above the hit point. Over ground at 2.0 a height of 2.0105 is
            // left alone and 2.02 is set to 2.01, so tiny differences don't rewrite the position
            // each frame.
            if (std::abs(p.y - (a.point.y + 0.01f)) > 0.001f) transform()->setPosition({p.x, a.point.y + 0.01f, p.z});
            platform_normal = a.normal;
            platform = o;
            if (PlatForm* pf = parent->gameObject()->GetComponent<PlatForm>()) lastplatform = pf;
        }
        // Reaching ground with tan set is a hit on the normal tier. On the low tier trigger would
        // call playerDie, so the runner is set upright and restarted instead.
        if (tan == 0) return true;
        if (!low) {
            trigger();
        } else {
            isRestart = true;
            tan = 0;
            transform()->setEulerAngles(fow);
        }
        return true;
    }
    // While rising, the ground just left is still within reach of the ray; without this the jump
    // would be pulled back down.
    if (verticalSpeed > 0) return false;
    eng::RaycastHit b;
    // From 1.1 above over 1.2, this reaches only 0.1 below the feet. The first ray finds the
    // surface, this one decides whether it's close enough to land on.
    if (!groundRay(p + eng::Vector3{0, 1.1f, 0}, 1.2f, b)) return false;
    // A fast fall onto the ball goes to the hit handler and doesn't count as landing; at -7 or
    // slower the ball is ordinary ground.
    if (o->GetComponent<ElasticBall>() && verticalSpeed < -7) {
        OnControllerColliderHit(a.collider);
        return false;
    }
    if (a.normal.y > 0) {
        transform()->setPosition({p.x, a.point.y + 0.01f, p.z});
        platform_normal = a.normal;
        TakeGround(o);
    }
    if (tan > 0) {
        if (!low) {
            trigger();
        } else {
            tan = 0;
            isRestart = true;
            transform()->setEulerAngles(fow);
        }
    }
    // The landing sound on a landing, not on every frame spent standing.
    if (!grounded)
        if (AudioManager* s = AudioManager::Instance()) s->Land();
    return true;
}

void ThirdPersonController::WaterLine() {
    GameController* g = game();
    const eng::Vector3 p = transform()->position();
    // Expects game() to give a controller. The splash flag makes the HUD call and the sound happen
    // once per fall; it clears when the runner is above the line or a replay is on.
    if (p.y < kWaterLine && !g->isReplay) {
        if (!splash) {
            splash = true;
            if (IPlayingButtonListenner* hud = g->hud()) hud->si();
            if (p.z <= -7.5f) {
                if (AudioManager* a = AudioManager::Instance()) a->Impact();
            } else {
                Splash();
                if (AudioManager* a = AudioManager::Instance()) a->Splash();
            }
            // Starts with the entry frame's own duration, then adds each later frame spent below
            // the line.
            splash_time = eng::Time::deltaTime();
        } else {
            splash_time += eng::Time::deltaTime();
        }
    } else {
        splash = false;
    }
}

void ThirdPersonController::trigger() {
    // Cleared before the returns, so tan is reset even when the hit is then ignored.
    tan = 0;
    GameController* g = game();
    if (g && g->low) {
        g->playerDie();
        return;
    }
    if (whosyourdaddy) return;
    if (AudioManager* a = AudioManager::Instance()) {
        a->Step(false);
        a->Run(false);
    }
    if (g && !g->low) SetLegAnimation(false);
    isDrop = false;
    isControllable = false;
    LetGoOfRope(false);
}

void ThirdPersonController::KnockedDown() {
    moveSpeed = 0;
    isCrouching = false;
    moveDirection = eng::Vector3{0};
    lastJumpButtonTime = 0;
    verticalSpeed = 0;
    jumping = false;
    StopClips();
    eng::RaycastHit hit;
    if (groundRay(transform()->position() + eng::Vector3{0, 1, 0}, 10, hit)) TakeGround(hit.gameObject());
    // kDown marks a runner still lying. GettingUp accepts a tap only with this value and replaces
    // it with the time the rise began.
    restart_time = kDown;
    _characterState = CharacterState::Idle;
    inAirVelocity = 0;
}

// Works in two phases told apart by restart_time: lying until a tap, then rising for 0.3 seconds.
// The tap frame goes straight on into the rising part.
void ThirdPersonController::GettingUp() {
    count = 0;
    tan = 0;
    target_transform = eng::Vector3{0};
    const eng::Vector3 p = transform()->position();
    if (p.y < -2) {
        trigger();
        return;
    }
    // Prefers the start point's z, so a runner that came to rest beside its lane gets up back on
    // it.
    const float z = startPosition ? startPosition->position().z : p.z;
    eng::RaycastHit hit;
    bool found = groundRay(p + eng::Vector3{0, 1, 0}, 10, hit);
    // When nothing lies below the runner itself, the search is repeated under the body's x and
    // height, but on the z chosen above.
    if (!found && body) {
        const eng::Vector3 b = body->position();
        found = groundRay({b.x, b.y + 1, z}, 10, hit);
    }
    if (found) TakeGround(hit.gameObject());
    const float now = eng::Time::time();
    if (tapped() && restart_time == kDown && found) {
        // A head at or beyond the body toward positive x takes ariseAnimation2; the other way, or
        // with either part missing, ariseAnimation.
        const bool headAhead = body && head && body->position().x <= head->position().x;
        const std::string& arise = headAhead ? ariseAnimation2 : ariseAnimation;
        if (eng::AnimationState* s = _animation ? _animation->state(arise) : nullptr) {
            s->wrapMode = eng::WrapMode::ClampForever;
            s->speed = 2;
        }
        Play(arise);
        y = hit.point.y + 0.1f;
        transform()->setPosition({hit.point.x, y, z});
        transform()->setEulerAngles(fow);
        restart_time = now;
    }
    if (restart_time != kDown) {
        // The ground is needed through the whole rise, as the height is set from it again each
        // frame; losing it counts as a hit.
        if (!found) {
            trigger();
            return;
        }
        y = hit.point.y + 0.1f;
        transform()->setPosition({transform()->position().x, y, z});
        if (now - restart_time > 0.3f) {
            transform()->setEulerAngles(fow);
            isRestart = false;
        }
        return;
    }
    // Reached only while still lying, with no tap yet or no ground to rise on.
    CopyTwin();
    StopClips();
}

void ThirdPersonController::Hanging() {
    const float now = eng::Time::time();
    // An animation_time of 0 means no climb has begun. A tap stores the time, and half a second
    // later the runner is put on top; taps in between do nothing.
    if (animation_time != 0 && now - animation_time > 0.5f) {
        isDrop = false;
        if (eng::Collider* c = platform ? platform->GetComponent<eng::Collider>() : nullptr) {
            const eng::Bounds b = c->bounds();
            // Places the runner just inside the positive x edge and 0.1 above the top: center (4,
            // 2, 0) with extents (1, 0.5, 1) gives (4.9, 2.6, 0).
            transform()->setPosition(b.center + eng::Vector3{b.extents.x - 0.1f, b.extents.y + 0.1f, 0});
        }
        Play(idleAnimation);
        animation_time = 0;
        return;
    }
    if (tapped() && animation_time == 0) {
        animation_time = now;
        CrossFade(grovelAriseAnimation, eng::WrapMode::ClampForever);
        if (platform)
            if (eng::Transform* parent = platform->transform()->parent())
                lastplatform = parent->gameObject()->GetComponentInChildren<PlatForm>();
        return;
    }
    if (animation_time != 0) return;
    Drop();
}
