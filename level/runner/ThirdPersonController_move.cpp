// The runner under control: direction and speed from the touch axis, gravity,
// jumps, crouch and the moves of a frame.
#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/physics/Physics.h"
#include "level/GameController.h"
#include "level/PlatForm.h"
#include "level/audio/AudioManager.h"
#include "level/obstacles/EndRope.h"
#include "level/runner/CarController2.h"
#include "level/runner/FingerListenner.h"
#include "level/runner/ThirdPersonController.h"

// Moves the runner for one frame. Steering sets the direction and speed, gravity and then jumping
// set verticalSpeed, and two calls to move() apply the horizontal and vertical parts. The first
// three steps read the grounded value left by the previous frame, since it is renewed only after
// both moves. ApplyJumping comes after ApplyGravity, so a new jump starts with its full speed.
// Crouch, OnRope and SnapToGround work on the same fields, and position changes go through move(),
// which shifts the ragdoll twin too.
void ThirdPersonController::MoveStep() {
    const float dt = eng::Time::deltaTime();
    UpdateSmoothedMovementDirection();
    ApplyGravity();
    ApplyJumping();
    if (AudioManager* a = AudioManager::Instance()) {
        a->Step(_characterState == CharacterState::Backing && grounded);
        a->Run(_characterState == CharacterState::Running && grounded);
    }
    // The bounce tilt.
    GameController* g = game();
    // The pitch turns 30 degrees in tan_time seconds, and once count has run out the exact target
    // is set, so rounding over the frames does not remain.
    if (g && !g->low && tan > 0) {
        if (count <= 0) {
            transform()->setEulerAngles(target_transform);
        } else {
            if (target_transform != fow) {
                eng::Vector3 e = transform()->eulerAngles();
                e.x += (target_transform.x >= 0 ? 1.0f : -1.0f) * (30 / tan_time) * dt;
                transform()->setEulerAngles(e);
            }
            count -= dt;
        }
    }
    // Horizontal: the runner cannot back out behind the start line.
    eng::Vector3 motion = moveDirection * (moveSpeed + inAirVelocity) * dt;
    // The course runs towards negative x: at or beyond the start line only the positive x part of
    // the step is dropped.
    if (startPosition && transform()->position().x >= startPosition->position().x && motion.x > 0) motion.x = 0;
    frameMotion_ = motion;
    if (motion != eng::Vector3{0}) move(motion);
    // Vertical: a fall never goes through the ground below.
    const eng::Vector3 p = transform()->position();
    eng::RaycastHit hit;
    // The ray starts 1 above the feet and so reaches 9 below them. At speed -10 and a 0.02 s frame
    // the fall is 0.2; with ground 0.05 below, only 0.05 is applied. If the feet are already under
    // the surface, yyy is negative and a falling runner is lifted onto it.
    if (eng::Physics::Raycast(p + eng::Vector3{0, 1, 0}, {0, -1, 0}, hit, 10, kGroundMask)) {
        yyy = p.y - hit.point.y;
        if (verticalSpeed >= 0 || -verticalSpeed * dt <= yyy)
            move({0, verticalSpeed * dt, 0});
        else
            move({0, -yyy, 0});
    } else {
        move({0, verticalSpeed * dt, 0});
    }
    grounded = IsGrounded();
    if (grounded) lastGroundedTime = eng::Time::time();
    if (grounded && platform && platform->name() == "tan") trigger();
}

// Turns the axis value v into moveDirection, moveSpeed and _characterState. On the ground all
// three are worked out anew; in the air moveSpeed is kept and only inAirVelocity changes the pace.
void ThirdPersonController::UpdateSmoothedMovementDirection() {
    const float dt = eng::Time::deltaTime();
    const float now = eng::Time::time();
    float v = f ? f->v : 0;
    forward.y = 0;
    forward = eng::Math::Normalize(forward);
    GameController* g = game();
    if (g && g->player_die) {
        v = 0;
        movingBack = false;
    } else {
        movingBack = v < -0.2f;
    }
    const bool wasMoving = isMoving;
    isMoving = std::abs(v) > 0.1f;
    const eng::Vector3 targetDirection = v * forward;
    // Rising counts as airborne even while grounded still holds from the take-off frame.
    if (!grounded || verticalSpeed > 0) {
        if (jumping) lockCameraTimer = 0;
        // The moving state of take-off is kept until landing, so releasing the axis in the air
        // does not turn a running jump into a standing one.
        isMoving = wasMoving;
        if (wasMoving) {
            const bool braking =
                (targetDirection.x > 0 && moveDirection.x < 0) || (targetDirection.x < 0 && moveDirection.x > 0);
            // MoveStep adds this to moveSpeed. Steering against the flight leaves moveSpeed * (1 -
            // sensitivity), otherwise the runner flies at 1.1 times moveSpeed.
            inAirVelocity = braking ? -(moveSpeed * sensitivity) : moveSpeed * 0.1f;
        } else {
            moveDirection = eng::Math::Normalize(targetDirection);
            // A standing jump has no ground speed, so this gives it a drift of 1 unit per second.
            inAirVelocity = 1;
        }
        return;
    }
    if (isCrouching) {
        _characterState = CharacterState::Crouching;
        moveSpeed = 0;
        inAirVelocity = 0;
        return;
    }
    // Time since the runner last started or stopped moving.
    lockCameraTimer = isMoving != wasMoving ? 0 : lockCameraTimer + dt;
    if (targetDirection != eng::Vector3{0}) moveDirection = eng::Math::Normalize(targetDirection);
    // Capped at 1, so v = 0.5 asks for half the chosen speed, while v = 1.5 selects running but
    // asks for no more than runSpeed.
    const float targetSpeed = std::min(glm::length(targetDirection), 1.0f);
    _characterState = CharacterState::Idle;
    if (!isMoving) {
        moveSpeed = 0;
    } else {
        float speed;
        if (movingBack) {
            speed = walkbackSpeed;
            _characterState = CharacterState::Backing;
        } else if (v > 1) {
            speed = runSpeed;
            _characterState = CharacterState::Running;
        } else if (now - trotAfterSeconds > walkTimeStart) {
            speed = trotSpeed;
            _characterState = CharacterState::Trotting;
        } else {
            speed = walkSpeed;
            _characterState = CharacterState::Walking;
        }
        // Closes a share of the gap each frame: with speedSmoothing 10 and a 0.02 s frame, a fifth
        // of it. The clamp keeps a long frame from overshooting the target.
        moveSpeed += (targetSpeed * speed - moveSpeed) * std::clamp(speedSmoothing * dt, 0.0f, 1.0f);
        // While the runner is this slow the trot delay keeps restarting, so trotAfterSeconds
        // counts from when it has picked up speed.
        if (moveSpeed < walkSpeed * 0.3f) walkTimeStart = now;
    }
    inAirVelocity = 0;
}

void ThirdPersonController::ApplyGravity() {
    if (!isControllable) return;
    // Must come before the landing code, which clears jumping and would hide the apex.
    if (jumping && !jumpingReachedApex && verticalSpeed <= 0) {
        jumpingReachedApex = true;
        gameObject()->SendMessage("DidJumpReachApex");
    }
    if (grounded) {
        if (verticalSpeed < 0) {
            jumping = false;
            verticalSpeed = 0;
        }
        // A positive speed on the ground is a jump or bounce just begun, so gravity goes on acting
        // on it.
        if (verticalSpeed <= 0) return;
    }
    verticalSpeed -= gravity * eng::Time::deltaTime();
}

bool ThirdPersonController::CanJump() {
    return GroundBelowMover();
}

// A press stays valid for jumpTimeout seconds, so one made shortly before landing still jumps. The
// 0.1 s pause after a jump keeps the ground still within reach from allowing a second one.
void ThirdPersonController::ApplyJumping() {
    const float now = eng::Time::time();
    if (now < jump_time + 0.1f || isCrouching || !CanJump() || !canJump || now >= lastJumpButtonTime + jumpTimeout)
        return;
    JumpFromPlatform();
    if (AudioManager* a = AudioManager::Instance()) a->Jump();
    // The speed that gravity uses up over jumpHeight: height 2 and gravity 20 give the root of 80,
    // about 8.9.
    verticalSpeed = std::sqrt(2 * jumpHeight * gravity);
    gameObject()->SendMessage("DidJump");
    DidJump();
    StopClips();
}

void ThirdPersonController::DidJump() {
    jumping = true;
    jumpingReachedApex = false;
    lastJumpTime = eng::Time::time();
    // Uses up the press, so that one press gives one jump.
    lastJumpButtonTime = -10;
    _characterState = CharacterState::Jumping;
    jump_time = lastJumpTime;
}

// Crouching starts only on the ground and ends when the input is released. For the first 0.2 s the
// crouch clip plays alone; after that a looping pose is chosen by whether the last platform moves.
void ThirdPersonController::Crouch() {
    const bool flag = f && f->inputcrouch;
    if (isCrouching && !flag) isCrouching = false;
    if (!flag) return;
    const float now = eng::Time::time();
    if (!isCrouching || now - crouch_time <= 0.2f) {
        const bool playing = _animation && _animation->IsPlaying(crouchAnimation);
        if (!playing && grounded && !isCrouching) {
            isCrouching = true;
            if (eng::AnimationState* s = _animation ? _animation->state(crouchAnimation) : nullptr)
                s->wrapMode = eng::WrapMode::ClampForever;
            Play(crouchAnimation);
            crouch_time = now;
        }
    } else if (lastplatform && lastplatform->isMoving) {
        if (!IsPlaying(crouchedMovingAnimation)) CrossFade(crouchedMovingAnimation, eng::WrapMode::Loop, 0.5f);
    } else if (!IsPlaying(crouchedAnimation)) {
        CrossFade(crouchedAnimation, eng::WrapMode::Loop);
    }
}

void ThirdPersonController::move(const eng::Vector3& speed) {
    if (speed == eng::Vector3{0}) return;
    eng::Vector3 s = speed;
    pppx += s.x;
    // With pppx at 5 and a step of 3 the total is 8, so 2 is cut: the runner moves 1 and pppx ends
    // at 6.
    if (std::abs(pppx) > 6) {
        // Only the part beyond 6 is cut, and the total counts what was applied, so
        // that a later move of the frame is not cut again for the same excess.
        const float over = (pppx < 0 ? -1.0f : 1.0f) * (std::abs(pppx) - 6);
        s.x -= over;
        pppx -= over;
    }
    pppy += s.y;
    if (leap) leap->transform()->setPosition(leap->transform()->position() + s);
    transform()->setPosition(transform()->position() + s);
}

// Places the runner `above` over the ground: from height 5 with ground at 3 and above 0.5, it
// moves down 1.5 to 3.5. With no ground in reach it returns false and moves nothing.
bool ThirdPersonController::SnapToGround(float above) {
    const eng::Vector3 p = transform()->position();
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(p + eng::Vector3{0, 1, 0}, {0, -1, 0}, hit, 10, kGroundMask)) return false;
    yyy = p.y - hit.point.y - above;
    move({0, -yyy, 0});
    return true;
}

void ThirdPersonController::OnRope() {
    EndRope* end = rope ? rope->GetComponent<EndRope>() : nullptr;
    if (!end) {
        withRope = false;
        return;
    }
    const float now = eng::Time::time();
    // Zero marks the first frame on the rope; LetGoOfRope sets it back to zero for the next catch.
    if (rope_time == 0) {
        // Caught: the run and any jump stop; the rope carries the runner.
        rope_time = now;
        jumping = false;
        verticalSpeed = 0;
        tan = 0;
        platform = {};
        lastplatform = {};
        grounded = false;
    }
    move(rope->transform()->position() - transform()->position());
    transform()->setEulerAngles(fow);
    PlayAlone(jumpPoseAnimation);
    // Only a press later than the catch counts, so the jump that reached the rope does not also
    // let go of it.
    if (lastJumpButtonTime <= rope_time || now >= lastJumpButtonTime + jumpTimeout) return;
    // A jump off the rope, from where its end is now.
    LetGoOfRope(false);
    if (AudioManager* a = AudioManager::Instance()) a->Jump();
    verticalSpeed = std::sqrt(2 * jumpHeight * gravity);
    gameObject()->SendMessage("DidJump");
    DidJump();
}

void ThirdPersonController::LetGoOfRope(bool forAnotherTry) {
    EndRope* end = rope ? rope->GetComponent<EndRope>() : nullptr;
    // The release time is stamped only if the runner was hanging, so a call at another time does
    // not restart it.
    if (withRope && end) {
        end->time = eng::Time::time();
        end->justrope = true;
    }
    withRope = false;
    rope_time = 0;
    if (!forAnotherTry) return;
    // Back at a checkpoint or the start: the rope let go of may catch the runner again.
    if (end) end->go = false;
    rope = {};
}
