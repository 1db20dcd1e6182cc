/*
 * Moves a runner along the x axis at a fixed z through the engine's character controller and picks
 * its clips. Each Update turns input into a smoothed ground speed, then settles gravity and
 * jumping, makes one move and reads the ground contact back from the controller. That order
 * matters: the steps before the move use the contact left by the previous move, and the landing
 * check uses the new one. During the move the controller's hit messages set the platform, whose
 * shift is added to the next frame's motion. Below the fall line, the frame only resets the
 * runner.
 */
#include "level/runner/ThirdPersonController2.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/ExecutionOrder.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "level/GameController.h"
#include "level/LevelFrameOrder.h"
#include "level/runner/CarController2.h"
#include "level/runner/FingerListenner.h"

ENG_REGISTER(ThirdPersonController2) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kRunner});
    ENG_FIELD(idleAnimation);
    ENG_FIELD(walkAnimation);
    ENG_FIELD(runAnimation);
    ENG_FIELD(jumpPoseAnimation);
    ENG_FIELD(walkMaxAnimationSpeed);
    ENG_FIELD(trotMaxAnimationSpeed);
    ENG_FIELD(runMaxAnimationSpeed);
    ENG_FIELD(jumpAnimationSpeed);
    ENG_FIELD(landAnimationSpeed);
    ENG_FIELD(walkSpeed);
    ENG_FIELD(walkbackSpeed);
    ENG_FIELD(trotSpeed);
    ENG_FIELD(runSpeed);
    ENG_FIELD(inAirControlAcceleration);
    ENG_FIELD(jumpHeight);
    ENG_FIELD(gravity);
    ENG_FIELD(speedSmoothing);
    ENG_FIELD(trotAfterSeconds);
    ENG_FIELD(canJump);
    ENG_FIELD(jumpRepeatTime);
    ENG_FIELD(jumpTimeout);
    ENG_FIELD(groundedTimeout);
    ENG_FIELD(leap);
    ENG_FIELD(startPosition);
    // ApplyJumping reaches DidJump by name through SendMessage, so the registered name and the
    // string sent there must stay the same.
    ENG_METHOD(OnControllerColliderHit);
    ENG_METHOD(DidJump);
}

namespace {
constexpr const char* kThirdPersonController2Tag = "runner";
}  // namespace

void ThirdPersonController2::Awake() {
    gamecontroller = GameController::instance;
    // Without a GameController f stays empty; Update then keeps v at 0 and takes jumps from the
    // "Jump" button alone.
    if (gamecontroller) f = gamecontroller->gameObject()->GetComponent<FingerListenner>();
    controller_ = gameObject()->GetComponent<eng::CharacterController>();
    if (!controller_)
        eng::Log::error(kThirdPersonController2Tag, "ThirdPersonController2 on \"" + gameObject()->name() +
                                                        "\" has no CharacterController; it stays put");
    spawn_ = transform()->position();
    // Update forces z back to this value after each move, so the z at creation decides the lane
    // for good.
    lane = spawn_.z;
    moveDirection = transform()->forward();
    animation_ = gameObject()->GetComponent<eng::Animation>();
    if (!animation_) {
        eng::Log::info(kThirdPersonController2Tag,
                       "The character you would like to control doesn't have animations. Moving her might look weird.");
        return;
    }
    const struct {
        const std::string* clip;
        bool needed;
        const char* message;
    } checks[] = {
        {&idleAnimation, true, "No idle animation found. Turning off animations."},
        {&walkAnimation, true, "No walk animation found. Turning off animations."},
        {&runAnimation, true, "No run animation found. Turning off animations."},
        {&jumpPoseAnimation, canJump,
         "No jump animation found and the character has canJump enabled. Turning off animations."},
    };
    for (const auto& c : checks) {
        if (!c.needed || animation_->state(*c.clip)) continue;
        eng::Log::info(kThirdPersonController2Tag, c.message);
        animation_ = {};
    }
}

bool ThirdPersonController2::IsGrounded() const {
    return controller_ && controller_->isGrounded();
}

// True for groundedTimeout seconds after the last grounded frame: with 0.25, ground last touched
// at 10.0 still counts at 10.2 but not at 10.25.
bool ThirdPersonController2::IsGroundedWithTimeout() const {
    return eng::Time::time() < lastGroundedTime + groundedTimeout;
}

void ThirdPersonController2::Update() {
    if (!controller_) return;
    const float dt = eng::Time::deltaTime();
    const float now = eng::Time::time();
    if (transform()->position().y < kFallLine) {
        BackToStart();
        return;
    }
    float v = 0;
    if (isControllable) {
        if (eng::Input::GetButtonDown("Jump")) lastJumpButtonTime = now;
        // Clearing the flag makes one touch count as one jump request. The request is kept as a
        // time, so a press at 5.00 still jumps on a landing at 5.14, within the 0.15 second
        // timeout.
        if (f && f->inputjump) {
            f->inputjump = false;
            lastJumpButtonTime = now;
        }
        isCrouching = eng::Input::GetButton("Crouch");
        if (f) v = f->v;
    } else {
        isCrouching = false;
    }
    bool grounded = IsGrounded();
    // Movement comes first because on the ground it rewrites _characterState, which would wipe the
    // Jumping state a jump sets. Gravity comes before jumping so that the take-off frame moves at
    // the full jump speed.
    UpdateSmoothedMovementDirection(v, grounded);
    ApplyGravity(grounded);
    ApplyJumping(grounded);

    eng::Vector3 across = moveDirection * moveSpeed + inAirVelocity;
    // Scaling the whole vector keeps its direction: a run at 3 units per second is multiplied by
    // 2/3 and carries 2. moveSpeed itself is untouched, so the run resumes at its old speed on
    // landing.
    if (jumping) {
        const float s = glm::length(across);
        if (s > kJumpGroundSpeed) across *= kJumpGroundSpeed / s;
    }
    eng::Vector3 motion = (across + eng::Vector3{0, verticalSpeed, 0}) * dt;
    // The capsule reports the ground below only when its move goes down, so a
    // runner standing still presses on it; otherwise it would be grounded every
    // other frame and fall by a frame's gravity in between.
    if (grounded && verticalSpeed <= 0) motion.y -= kStickDown;
    // Carried by the platform it stands on: the platform's move since the last frame.
    if (carrier_ && carrier_ == platform && grounded) motion += carrier_->transform()->position() - platformAt_;
    controller_->Move(motion);
    const eng::Vector3 p = transform()->position();
    // Sliding along a slanted surface can push the capsule sideways; this brings it back to the
    // lane.
    if (p.z != lane) transform()->setPosition({p.x, p.y, lane});
    // Recorded after the move, since the move may have changed the platform. A platform at x 4.0
    // here and 4.1 next frame adds 0.1 to that frame's motion.
    carrier_ = platform;
    if (carrier_) platformAt_ = carrier_->transform()->position();

    grounded = IsGrounded();
    if (grounded) {
        lastGroundedTime = now;
        inAirVelocity = eng::Vector3{0};
        if (jumping) {
            jumping = false;
            gameObject()->SendMessage("DidLand");
        }
    }
    ChooseClip();
}

// Turns v into direction, speed and state. In the air only inAirVelocity builds up: direction,
// ground speed and state stay as they were at take-off until a grounded frame.
void ThirdPersonController2::UpdateSmoothedMovementDirection(float v, bool grounded) {
    const float dt = eng::Time::deltaTime();
    const float now = eng::Time::time();
    forward.y = 0;
    forward = eng::Math::Normalize(forward);
    movingBack = v < -0.2f;
    const bool wasMoving = isMoving;
    isMoving = std::abs(v) > 0.1f;
    const eng::Vector3 target = v * forward;
    if (!grounded) {
        if (jumping) lockCameraTimer = 0;
        if (isMoving) inAirVelocity += eng::Math::Normalize(target) * dt * inAirControlAcceleration;
        return;
    }
    lockCameraTimer = isMoving != wasMoving ? 0 : lockCameraTimer + dt;
    // A zero target keeps the old direction, so the runner slows down along its last heading
    // instead of losing it at once.
    if (target != eng::Vector3{0}) moveDirection = eng::Math::Normalize(target);
    // The length is capped at 1, so a v above 1 selects running but adds no speed: v 1.5 gives 3,
    // while v 0.5 gives a walk of 0.5.
    float targetSpeed = std::min(glm::length(target), 1.0f);
    _characterState = CharacterState::Idle;
    if (isCrouching) {
        _characterState = CharacterState::Crouching;
        targetSpeed = 0;
    } else if (movingBack) {
        targetSpeed *= walkbackSpeed;
        _characterState = CharacterState::Backing;
    } else if (v > 1) {
        targetSpeed *= runSpeed;
        _characterState = CharacterState::Running;
    } else if (now - trotAfterSeconds > walkTimeStart) {
        targetSpeed *= trotSpeed;
        _characterState = CharacterState::Trotting;
    } else {
        targetSpeed *= walkSpeed;
        _characterState = CharacterState::Walking;
    }
    if (!isMoving && !isCrouching) _characterState = CharacterState::Idle;
    // Closes a share of the gap each frame: at 10 and a 0.02 second frame, one fifth. The clamp
    // keeps a frame longer than 0.1 seconds from overshooting the target.
    moveSpeed += (targetSpeed - moveSpeed) * std::clamp(speedSmoothing * dt, 0.0f, 1.0f);
    // The trot clock restarts while the speed is below 0.3 of walkSpeed. A steady v of 0.2 settles
    // at 0.2 and never trots; a v of 0.5 trots about three seconds after passing 0.3.
    if (moveSpeed < walkSpeed * 0.3f) walkTimeStart = now;
}

void ThirdPersonController2::ApplyJumping(bool grounded) {
    const float now = eng::Time::time();
    if (lastJumpTime + jumpRepeatTime > now) return;
    if (!grounded || !canJump || isCrouching || !isControllable || now >= lastJumpButtonTime + jumpTimeout) return;
    // Take-off speed that just reaches jumpHeight under gravity: height 3 and gravity 20 give the
    // root of 120, about 10.95 units per second, with the top after about 0.55 seconds.
    verticalSpeed = std::sqrt(2 * jumpHeight * gravity);
    gameObject()->SendMessage("DidJump");
}

void ThirdPersonController2::DidJump() {
    jumping = true;
    jumpingReachedApex = false;
    lastJumpTime = eng::Time::time();
    // Uses up the request. At -10 the timeout has already passed, so one press can't start a
    // second jump.
    lastJumpButtonTime = -10;
    _characterState = CharacterState::Jumping;
}

void ThirdPersonController2::ApplyGravity(bool grounded) {
    if (!isControllable) return;
    // Tested before this frame's gravity, so the apex is noticed on the frame after the speed
    // drops to zero or below. The flag limits the message to once per jump.
    if (jumping && !jumpingReachedApex && verticalSpeed <= 0) {
        jumpingReachedApex = true;
        gameObject()->SendMessage("DidJumpReachApex");
    }
    if (grounded && verticalSpeed <= 0)
        verticalSpeed = 0;
    else
        verticalSpeed -= gravity * eng::Time::deltaTime();
}

void ThirdPersonController2::BackToStart() {
    const eng::Vector3 at = startPosition ? startPosition->position() : spawn_;
    transform()->setPosition(at);
    transform()->setEulerAngles({0, -90, 0});
    // The fall's speed goes with it, or the runner would arrive falling.
    verticalSpeed = 0;
    moveSpeed = 0;
    inAirVelocity = eng::Vector3{0};
    jumping = false;
    if (leap)
        for (eng::Rigidbody* b : leap->gameObject()->GetComponentsInChildren<eng::Rigidbody>(true)) {
            b->setVelocity(eng::Vector3{0});
            b->setAngularVelocity(eng::Vector3{0});
        }
}

// A message holding another type gives a null pointer from any_cast and is ignored.
void ThirdPersonController2::OnControllerColliderHit(const eng::MessageArg& arg) {
    const auto* hit = std::any_cast<eng::ControllerColliderHit>(&arg);
    if (!hit || !hit->collider) return;
    // Only what it stands on is its platform, not a wall it brushes.
    const eng::Vector3 n = hit->normal;
    // The upward part must be at least the sum of the sideways parts: normal (0.6, 0.8, 0) counts
    // as ground, (0.8, 0.6, 0) as a wall. Once control is gone, whatever is touched becomes the
    // platform.
    if (n.y >= std::abs(n.x) + std::abs(n.z) || !isControllable) platform = hit->gameObject();
}

void ThirdPersonController2::ChooseClip() {
    if (!animation_) return;
    if (_characterState == CharacterState::Jumping) {
        eng::AnimationState* s = animation_->state(jumpPoseAnimation);
        if (s) {
            s->wrapMode = eng::WrapMode::ClampForever;
            // The same clip serves both halves of the jump; the negative speed runs it backward
            // after the apex.
            s->speed = jumpingReachedApex ? -landAnimationSpeed : jumpAnimationSpeed;
        }
        animation_->CrossFade(jumpPoseAnimation);
        return;
    }
    // Uses the speed the body really reached, not moveSpeed, so a runner pressed against a wall
    // shows the idle clip. The limit of 0.1 on the square is about 0.32 units per second.
    const eng::Vector3 vel = controller_->velocity();
    const float speed = glm::length(eng::Vector3{vel.x, 0, vel.z});
    if (speed * speed < 0.1f) {
        animation_->CrossFade(idleAnimation);
        return;
    }
    const bool running = _characterState == CharacterState::Running;
    const std::string& clip = running ? runAnimation : walkAnimation;
    const float cap = running                                       ? runMaxAnimationSpeed
                      : _characterState == CharacterState::Trotting ? trotMaxAnimationSpeed
                                                                    : walkMaxAnimationSpeed;
    if (eng::AnimationState* s = animation_->state(clip)) s->speed = std::clamp(speed, 0.0f, cap);
    animation_->CrossFade(clip);
}
