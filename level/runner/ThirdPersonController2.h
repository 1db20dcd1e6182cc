#pragma once
// The earlier runner, kept beside ThirdPersonController though no template uses
// it. It moves through the engine's character controller (a capsule that slides
// and steps) instead of the ground rays, and counts as grounded when the
// controller touched something below. Its lane is the z it was made at; a fall
// below -8 puts it back at the start without a death; air control is a velocity
// built up at inAirControlAcceleration per second, and a jump carries at most
// 2 units per second along the ground. Its clips play at the body's speed.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TypeRegistry.h"
#include "level/runner/ThirdPersonController.h"

class CarController2;
class FingerListenner;
class GameController;

namespace eng {
class Animation;
class CharacterController;
}  // namespace eng

class ThirdPersonController2 : public eng::Component {
    ENG_OBJECT(ThirdPersonController2, eng::Component)

    static constexpr float kFallLine = -8;        // below this it goes back to the start
    static constexpr float kJumpGroundSpeed = 2;  // cap of the horizontal speed while jumping
    static constexpr float kStickDown = 0.05f;    // metres a grounded move presses down

    std::string idleAnimation = "idle", walkAnimation = "walk", runAnimation = "run", jumpPoseAnimation = "jump";
    float walkMaxAnimationSpeed = 0.75f;
    float trotMaxAnimationSpeed = 1;
    float runMaxAnimationSpeed = 1;
    float jumpAnimationSpeed = 1.15f;  // the rising clip
    float landAnimationSpeed = 1;      // the falling clip, played backward at this speed

    float walkSpeed = 1;
    float walkbackSpeed = 1;
    float trotSpeed = 2;
    float runSpeed = 3;
    float inAirControlAcceleration = 3;  // units per second, per second
    float jumpHeight = 3;
    float gravity = 20;
    float speedSmoothing = 10;
    float trotAfterSeconds = 3;
    bool canJump = true;
    float jumpRepeatTime = 0.05f;  // seconds between the end of one jump and the next
    float jumpTimeout = 0.15f;     // how long a jump request stays valid
    float groundedTimeout = 0.25f;

    eng::Ref<CarController2> leap;  // the ragdoll twin
    eng::Ref<eng::Transform> startPosition;
    eng::Ref<FingerListenner> f;
    eng::Ref<GameController> gamecontroller;
    eng::Ref<eng::GameObject> platform;  // what it last stood on

    CharacterState _characterState = CharacterState::Idle;
    eng::Vector3 forward{-1, 0, 0};
    eng::Vector3 moveDirection{0};
    float verticalSpeed = 0;
    float moveSpeed = 0;
    eng::Vector3 inAirVelocity{0};
    bool jumping = false;
    bool jumpingReachedApex = false;
    bool movingBack = false;
    bool isMoving = false;
    bool isCrouching = false;
    bool isControllable = true;
    float walkTimeStart = 0;
    float lastJumpButtonTime = -10;
    float lastJumpTime = -1;
    float lastGroundedTime = 0;
    float lockCameraTimer = 0;
    float lane = 0;  // the z it keeps to: its z at creation

    void Awake() override;
    void Update() override;

    // A hit: the control goes, nothing else.
    void trigger() { isControllable = false; }
    // Message handlers: the controller's touches during a move, and the jump.
    void OnControllerColliderHit(const eng::MessageArg& arg);
    void DidJump();

    bool IsGrounded() const;
    bool IsGroundedWithTimeout() const;
    float GetSpeed() const { return moveSpeed; }
    bool IsJumping() const { return jumping; }

private:
    void UpdateSmoothedMovementDirection(float v, bool grounded);
    void ApplyJumping(bool grounded);
    void ApplyGravity(bool grounded);
    void BackToStart();
    void ChooseClip();

    eng::Ref<eng::CharacterController> controller_;
    eng::Ref<eng::Animation> animation_;
    eng::Vector3 spawn_{0};              // where it was made; the start when no start point is set
    eng::Vector3 platformAt_{0};         // the platform's position after the last move
    eng::Ref<eng::GameObject> carrier_;  // the platform platformAt_ belongs to
};
