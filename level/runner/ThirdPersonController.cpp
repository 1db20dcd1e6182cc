/*
 * Runs the runner's frame as a chain of early returns. Update takes the jump input, then handles
 * the first state that applies, from replay and waiting at the start through failure, win,
 * knock-down and hanging to the rope; with none of them it crouches, moves and picks a clip.
 * LateUpdate follows with the ground's motion and the ragdoll. gameStart, restart, Relive and fail
 * mostly set the flags that choose the branch of the next frame, so the order of the checks
 * decides which state wins.
 */
#include "level/runner/ThirdPersonController.h"

#include <cmath>

#include "engine/ExecutionOrder.h"
#include "engine/LaunchOptions.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "level/GameController.h"
#include "level/LevelFrameOrder.h"
#include "level/PlatForm.h"
#include "level/audio/AudioManager.h"
#include "level/endless/EndlessManager.h"
#include "level/markers/CameraPoint.h"
#include "level/markers/CheckPoint.h"
#include "level/runner/CarController2.h"
#include "level/runner/FingerListenner.h"

ENG_REGISTER(ThirdPersonController) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kRunner});
    ENG_FIELD(idleAnimation);
    ENG_FIELD(walkAnimation);
    ENG_FIELD(runAnimation);
    ENG_FIELD(jumpPoseAnimation);
    ENG_FIELD(jumpLandedPoseAnimation);
    ENG_FIELD(jumpStandPoseAnimation);
    ENG_FIELD(runJumpPoseAnimation);
    ENG_FIELD(runJumpLandedPoseAnimation);
    ENG_FIELD(runJumpStandPoseAnimation);
    ENG_FIELD(crouchAnimation);
    ENG_FIELD(crouchedAnimation);
    ENG_FIELD(crouchedMovingAnimation);
    ENG_FIELD(ariseAnimation);
    ENG_FIELD(ariseAnimation2);
    ENG_FIELD(backAnimation);
    ENG_FIELD(runStopAnimation);
    ENG_FIELD(grovelAnimation);
    ENG_FIELD(grovelAriseAnimation);
    ENG_FIELD(head);
    ENG_FIELD(body);
    ENG_FIELD(checkpoint);
    ENG_FIELD(walkbackSpeed);
    ENG_FIELD(walkSpeed);
    ENG_FIELD(trotSpeed);
    ENG_FIELD(runSpeed);
    ENG_FIELD(jumpHeight);
    ENG_FIELD(sensitivity);
    ENG_FIELD(gravity);
    ENG_FIELD(speedSmoothing);
    ENG_FIELD(canJump);
    ENG_FIELD(jumpTimeout);
    ENG_FIELD(leap);
    ENG_FIELD(startPosition);
    ENG_FIELD(tan_time);
    ENG_FIELD(fow);
    ENG_FIELD(rope);
    ENG_FIELD(withRope);
}

GameController* ThirdPersonController::game() {
    if (!gamecontroller) gamecontroller = GameController::instance;
    return gamecontroller.get();
}

void ThirdPersonController::Awake() {
    gamecontroller = GameController::instance;
    GameController* g = game();
    if (!g || !g->low) {
        trail = gameObject()->GetComponentInChildren<eng::TrailRenderer>(true);
        if (trail) trail->gameObject()->SetActive(false);
    }
    animation_time = run_time = jump_time = 0;
    jump_status = 0;
    platform_normal = eng::Vector3{0};
    start = false;
    win = false;
    isRestart = false;
    isCrouching = false;
    isDrop = false;
    moveDirection = transform()->forward();
    isControllable = true;
    _animation = gameObject()->GetComponent<eng::Animation>();
    // Time to fall from jumpHeight, which is also the time to rise to it: a height of 2 and
    // gravity of 20 give the root of 0.2, about 0.45 s. Gravity must be above zero.
    jump_cost_time = std::sqrt(2 * jumpHeight / gravity);
    if (g) f = g->gameObject()->GetComponent<FingerListenner>();
    if (!_animation)
        eng::Log::info("runner",
                       "The character you would like to control doesn't have animations. Moving her might look weird.");
    CheckClips();
    inputjump = false;
    RegisterForReplay();
}

// The runner still counts as grounded for groundedTimeout after the last ground contact, so with
// 0.25 a contact at 10 s holds until 10.25 s.
bool ThirdPersonController::IsGroundedWithTimeout() const {
    return eng::Time::time() < lastGroundedTime + groundedTimeout;
}

void ThirdPersonController::Play(const std::string& clip) {
    if (_animation) _animation->Play(clip);
}

void ThirdPersonController::StopClips() {
    if (_animation) _animation->Stop();
}

bool ThirdPersonController::tapped() const {
    if (eng::Input::anyKeyDown()) return true;
    // Looks at each touch, since a second finger may tap while the first one is held down.
    for (int i = 0; i < eng::Input::touchCount(); ++i)
        if (eng::Input::GetTouch(i).phase == eng::TouchPhase::Began) return true;
    return false;
}

void ThirdPersonController::Update() {
    GameController* g = game();
    if (!g) return;
    pppx = pppy = 0;
    // Comes before the replay check, so it runs during a replay too.
    WaterLine();
    if (g->isReplay) {
        StopClips();
        return;
    }
    const float now = eng::Time::time();
    // The tap is taken out of the listener so that it counts once. This happens before the state
    // checks, so a tap made while waiting or knocked down does not linger there.
    if (f && f->inputjump) {
        f->inputjump = false;
        lastJumpButtonTime = now;
        inputjump = true;
    }
    if (!start) {
        if (startPosition) transform()->setPosition(startPosition->position());
        transform()->setEulerAngles({0, 0, 0});
        // Standing at the start: the first touch is no landing.
        grounded = SnapToGround(0.1f);
        if (_animation && !_animation->IsPlaying("welcome")) Play("welcome");
        return;
    }
    if (failed) {
        SnapToGround(0.1f);
        // An endless run ends through failed even when its manager reports a win, so the win clip
        // is chosen here.
        const bool record = g->isEndless && g->endless_manager && g->endless_manager->win;
        Play(record ? "win" : "failed");
        transform()->setEulerAngles({0, 0, 0});
        return;
    }
    if (win) {
        SnapToGround(0.1f);
        WinPose();
        transform()->setEulerAngles({0, -30, 0});
        return;
    }
    if (g->life < 1) return;
    if (eng::Input::GetButtonUp("Crouch")) isCrouching = false;
    // Skipping ahead is a development aid, not part of the game a player runs.
    if (eng::LaunchOptions::Get("dev") && eng::Input::GetButtonDown("Next")) next();
    if (eng::Input::GetButtonDown("Jump")) lastJumpButtonTime = now;
    // The fall below the level: a death once the runner has been under the water
    // line for more than a second, once per death (player_die stays set until the
    // controller clears it).
    if (transform()->position().y < kDeathLine && startPosition) {
        if (splash_time > kDeathDelay && !g->player_die) g->playerDie();
        // Returns whether or not the death was reported, so below the death height the runner gets
        // no steering, knock-down or getting-up step.
        return;
    }
    // Tested before isDrop and isRestart, so a knock-down takes precedence over hanging and
    // getting up.
    if (!isControllable) {
        KnockedDown();
        return;
    }
    if (isDrop) {
        Hanging();
        return;
    }
    if (isRestart) {
        GettingUp();
        return;
    }
    if (withRope) {
        OnRope();
        return;
    }
    // A normal mostly along x means the runner met the side of the platform, not its top: (0.8,
    // 0.6, 0) knocks it down, (0.6, 0.8, 0) does not. The normal is cleared first so that the
    // stored value cannot set off another hit in the next frame.
    if (!g->low && platform && std::abs(platform_normal.x) >= 0.7f) {
        platform_normal = eng::Vector3{0};
        trigger();
        return;
    }
    // Puts the runner back in its lane, the z of the start point, before this frame's move.
    if (startPosition) {
        const eng::Vector3 p = transform()->position();
        const float z = startPosition->position().z;
        if (p.z != z) transform()->setPosition({p.x, p.y, z});
    }
    Crouch();
    MoveStep();
    ChooseClip();
    // isDrop was false at the check above, so it was set during this frame's steps: Drop runs once
    // per grab, and later frames go to Hanging.
    if (isDrop) Drop();
}

void ThirdPersonController::LateUpdate() {
    GameController* g = game();
    if (!g) return;
    if (g->isReplay) {
        StopClips();
        return;
    }
    if (isDrop && isControllable) {
        if (eng::Collider* c = platform ? platform->GetComponent<eng::Collider>() : nullptr) {
            const eng::Bounds b = c->bounds();
            // The hanging place is at the platform's +x side, where a runner heading toward
            // decreasing x arrives. A centre at (10, 2) with extents of 1 and 1 gives x 11.13 and
            // y 2.1.
            const eng::Vector3 hang = b.center + eng::Vector3{b.extents.x + 0.13f, b.extents.y - 0.9f, 0};
            const eng::Vector3 p = transform()->position();
            const float z = startPosition ? startPosition->position().z : p.z;
            if (p.y == hang.y)
                transform()->setPosition(hang);
            else
                transform()->setPosition({hang.x, std::max(hang.y, p.y - gravity * eng::Time::deltaTime()), z});
        }
        return;
    }
    if (withRope) {
        inputjump = false;
        return;
    }
    Carry();
    // A runner in control takes only the horizontal part of the platform's speed; one knocked down
    // or getting up keeps the vertical part as well.
    if (isControllable && !isRestart) platformSpeed.y = 0;
    if (platformSpeed != eng::Vector3{0}) move(platformSpeed * eng::Time::deltaTime());
    FollowSlide();
    // The jump flag lasts one frame: set in Update, read by the steps there and cleared here.
    inputjump = false;
    if (!isControllable) CopyTwin();
}

void ThirdPersonController::Splash() {
    GameController* g = game();
    if (!g || g->low) return;
    if (eng::GameObject* s = g->InitResources("Effects/Splash")) {
        const eng::Vector3 p = transform()->position();
        // The effect stands at a fixed height, half a unit above the water line, whatever the
        // runner's own height is.
        s->transform()->setPosition({p.x, -3.5f, p.z});
    }
}

void ThirdPersonController::gameStart() {
    whosyourdaddy = false;
    target_transform = eng::Vector3{0};
    audio = AudioManager::Instance();
    failed = false;
    // Lets Update leave the waiting branch, which until now put the runner back on the start point
    // each frame.
    start = true;
    transform()->setEulerAngles(fow);
}

void ThirdPersonController::restart() {
    failed = false;
    whosyourdaddy = false;
    moveSpeed = 0;
    verticalSpeed = 0;
    jumping = false;
    isDrop = false;
    // With start cleared, Update holds the runner at the start point until gameStart is called.
    start = false;
    ttt = 0;
    win = false;
    animation_time = 0;
    isRestart = false;
    isCrouching = false;
    isControllable = true;
    restart_time = 0;
    splash = false;
    splash_time = 0;
    if (startPosition) transform()->setPosition(startPosition->position());
    transform()->setEulerAngles(fow);
    EnAble(true, transform());
    StopClips();
    Play(idleAnimation);
    TwinOnRunner();
    lastplatform = {};
    platform = {};
    tan = 0;
    count = 0;
    LetGoOfRope(true);
}

void ThirdPersonController::Relive() {
    LetGoOfRope(true);
    whosyourdaddy = false;
    restart_time = 0;
    crouch_time = 0;
    // Before any checkpoint was touched the runner goes back to the start point.
    eng::Transform* at = checkpoint ? checkpoint.get() : startPosition.get();
    if (at) transform()->setPosition(at->position() + eng::Vector3{0, 0.5f, 0});
    while (cp && cp->last && cp->transform()->position().x < transform()->position().x) cp = cp->last;
    isDrop = false;
    isControllable = true;
    moveSpeed = 0;
    verticalSpeed = 0;
    jumping = false;
    EnAble(true, transform());
    StopClips();
    Play(idleAnimation);
    isRestart = false;
    TwinOnRunner();
    target_transform = eng::Vector3{0};
    platform = {};
    if (GameController* g = game()) g->Reset();
    count = 0;
    tan = 0;
    lastplatform = {};
    transform()->setEulerAngles(fow);
    // Takes away the 0.5 lift given above. It comes after Reset so that the cast meets the ground
    // as the reset left it.
    SnapToGround(0);
}

void ThirdPersonController::EnAble(bool t, eng::Transform* a) {
    if (!a) return;
    for (eng::Renderer* r : a->gameObject()->GetComponentsInChildren<eng::Renderer>(true)) r->setEnabled(t);
}

bool ThirdPersonController::IsMoving() const {
    return std::fabs(eng::Input::GetAxisRaw("Vertical")) + std::fabs(eng::Input::GetAxisRaw("Horizontal")) > 0.5f;
}

eng::Routine ThirdPersonController::DelayGoto() {
    co_yield eng::WaitSeconds{1};
    if (_animation) _animation->CrossFade("win_01");
}

// Only marks the run as failed and moves the runner to the start point; Update then plays the clip
// and holds the pose.
void ThirdPersonController::fail() {
    failed = true;
    if (startPosition) transform()->setPosition(startPosition->position());
}

// Does nothing to the position before a first checkpoint is set or after the last one. The ragdoll
// is moved along so that it does not stay behind.
void ThirdPersonController::next() {
    restart_time = 0;
    if (!checkpoint) return;
    CheckPoint* c = checkpoint->gameObject()->GetComponent<CheckPoint>();
    if (!c || !c->next) return;
    checkpoint = c->next;
    transform()->setPosition(checkpoint->position());
    if (leap) leap->transform()->setPosition(checkpoint->position());
}

// Begins the hang by ending the jump and fading to the clip; LateUpdate moves the runner to the
// platform's edge while isDrop stays set.
void ThirdPersonController::Drop() {
    jumping = false;
    if (_animation) _animation->CrossFade(grovelAnimation, 0.3f);
}
