#pragma once
// The runner: turns the level's touch input into a run along the level's axis
// (toward decreasing x, in one lane), jumps, crouches, follows the ground with
// downward ray casts instead of a physics body, and owns its reactions to falls,
// knock-downs and respawns. Its ragdoll twin (`leap`) moves with it.
//
// Split by topic: ThirdPersonController.cpp (set-up, the frame step, respawns),
// _move.cpp (direction, speed, gravity, jumps, crouch, moves), _ground.cpp (the
// ground test, the water line, hits and getting up), _anim.cpp (clips and the
// leg animation).
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/animation/WrapMode.h"

class AudioManager;
class CameraPoint;
class CarController2;
class FingerListenner;
class GameController;
class PlatForm;

namespace eng {
class Animation;
class Collider;
class LegAnimator;
class TrailRenderer;
}  // namespace eng

enum class CharacterState { Idle = 0, Walking = 1, Trotting = 2, Running = 3, Jumping = 4, Crouching = 5, Backing = 6 };

class ThirdPersonController : public eng::Component {
    ENG_OBJECT(ThirdPersonController, eng::Component)

    // Heights of the water line and of the fall that is a death, and the seconds
    // below the water line before that fall counts.
    static constexpr float kWaterLine = -4;
    static constexpr float kDeathLine = -6;
    static constexpr float kDeathDelay = 1;
    // Ground is layer 16.
    static constexpr int kGroundMask = 0x10000;
    // restart_time of a runner knocked down and not yet getting up.
    static constexpr float kDown = 2147483648.0f;

    bool win = false;
    // Clip names in the runner's clip player.
    std::string idleAnimation = "idle", walkAnimation = "walk", runAnimation = "run", jumpPoseAnimation = "jump",
                jumpLandedPoseAnimation = "jump_land", jumpStandPoseAnimation = "jump_stand",
                runJumpPoseAnimation = "run_jump", runJumpLandedPoseAnimation = "run_jump_land",
                runJumpStandPoseAnimation = "run_jump_stand";
    eng::Ref<AudioManager> audio;
    std::string crouchAnimation = "crouch", crouchedAnimation = "crouched", crouchedMovingAnimation = "crouched_moving",
                ariseAnimation = "arise", ariseAnimation2 = "arise2", backAnimation = "back",
                runStopAnimation = "run_stop", grovelAnimation = "grovel", grovelAriseAnimation = "grovel_arise";
    eng::Ref<eng::Transform> head;
    eng::Ref<eng::Transform> body;
    float jumpAnimationSpeed = 0.2f;
    float runJumpAnimationSpeed = 1;
    eng::Ref<eng::Animation> _animation;
    eng::Ref<eng::GameObject> platform;
    eng::Vector3 platformSpeed{0};
    bool isDrop = false;
    eng::Ref<PlatForm> lastplatform;
    eng::Ref<eng::Transform> checkpoint;
    eng::Ref<GameController> gamecontroller;
    bool whosyourdaddy = false;  // invincible
    CharacterState _characterState = CharacterState::Idle;
    float walkbackSpeed = 2;
    float walkSpeed = 2;
    float trotSpeed = 2;
    float runSpeed = 4;
    float jumpHeight = 2;
    float sensitivity = 0.3f;
    float gravity = 20;
    float speedSmoothing = 100;
    float trotAfterSeconds = 3;
    bool canJump = true;
    float jumpTimeout = 0.15f;
    float groundedTimeout = 0.25f;
    float lockCameraTimer = 0;
    eng::Vector3 moveDirection{0};
    float verticalSpeed = 0;
    float moveSpeed = 0;
    bool jumping = false;
    bool jumpingReachedApex = false;
    bool movingBack = false;
    bool isMoving = false;
    float walkTimeStart = 0;
    float lastJumpButtonTime = -10;
    float lastJumpTime = -1;
    float inAirVelocity = 0;
    float lastGroundedTime = 0;
    bool isControllable = true;
    bool isRestart = false;
    bool isCrouching = false;
    eng::Ref<CarController2> leap;
    eng::Ref<eng::Transform> startPosition;
    eng::Ref<FingerListenner> f;
    bool inputjump = false;
    float animation_time = 0;
    float run_time = 0;
    bool start = false;
    float jump_time = 0;
    int jump_status = 0;
    eng::Vector3 platform_normal{0};
    bool grounded = false;
    float jump_cost_time = 0;
    eng::Ref<CameraPoint> cp;
    eng::Ref<eng::TrailRenderer> trail;
    bool failed = false;
    eng::Vector3 forward{-1, 0, 0};
    float restart_time = 0;
    float crouch_time = 0;
    float y = 0;
    float pppx = 0, pppy = 0;
    bool splash = false;  // below the water line
    float count = 0;
    float tan_time = 0.2f;
    eng::Vector3 target_transform{0};
    bool fly = false;
    float splash_time = 0;
    int tan = 0;
    eng::Vector3 fow{0, -90, 0};  // the running facing, Euler angles
    float ttt = 0;
    float yyy = 0;
    // The rope end the runner hangs on (set by the rope when it catches the runner),
    // and whether it hangs on it now; a jump lets go.
    eng::Ref<eng::GameObject> rope;
    bool withRope = false;
    float rope_time = 0;  // when the rope caught the runner

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void gameStart();
    // Back to the level start, before the first touch.
    void restart();
    // Respawn 0.5 above the checkpoint (the start point before any was touched),
    // with every obstacle back to its snapshot.
    void Relive();
    void fail();
    // A hit: the ragdoll takes over (a death on the low tier).
    void trigger();
    void Drop();
    void Splash();
    // A landing on an elastic ball: a bounce (or a knock-down at the fourth in a row).
    void OnControllerColliderHit(eng::Collider* hit);
    // a's world pose = b's, child by index, as deep as both go.
    static void copy(eng::Transform* a, eng::Transform* b);
    // Moves the runner (and its twin) by speed; at most 6 units along x a frame.
    void move(const eng::Vector3& speed);
    // To the following checkpoint (development builds only).
    void next();
    bool IsGrounded();

    float GetSpeed() const { return moveSpeed; }
    eng::Vector3 GetDirection() const { return moveDirection; }
    bool IsJumping() const { return jumping; }
    bool IsMovingBackwards() const { return movingBack; }
    bool HasJumpReachedApex() const { return jumpingReachedApex; }
    float GetLockCameraTimer() const { return lockCameraTimer; }
    bool IsGroundedWithTimeout() const;
    // The raw "Vertical" and "Horizontal" axes together past 0.5.
    bool IsMoving() const;
    // Waits 1 s of game time, then cross-fades to "win_01". Nothing starts it.
    eng::Routine DelayGoto();
    // Switches the renderer of a and of every descendant on or off.
    static void EnAble(bool t, eng::Transform* a);

private:
    GameController* game();
    void WaterLine();
    // Casts 10 units down from 1 above the runner on the ground; on a hit moves it
    // down to `above` over the ground. False when there is no ground below.
    bool SnapToGround(float above);
    void UpdateSmoothedMovementDirection();
    void ApplyGravity();
    void ApplyJumping();
    bool CanJump();
    void DidJump();
    void Crouch();
    void MoveStep();
    void KnockedDown();
    void GettingUp();
    void Hanging();
    // On the rope: carried with its end; a jump pressed since the catch lets go.
    void OnRope();
    // Lets go of the rope (when it holds one); the rope may catch it again only
    // after a respawn.
    void LetGoOfRope(bool forAnotherTry);
    void TakeGround(eng::GameObject* hit);
    void Play(const std::string& clip);
    // The ragdoll and the ground that moves (_ragdoll.cpp).
    void CopyTwin();
    void TwinOnRunner();
    void JumpFromPlatform();
    bool GroundBelowMover();
    void Carry();
    void FollowSlide();
    void StopClips();
    bool tapped() const;
    // Clips (_anim.cpp).
    void CheckClips();
    void RegisterForReplay();
    void ChooseClip();
    void WinPose();
    void SetLegAnimation(bool on);
    bool IsPlaying(const std::string& clip);
    // Cross-fades to the clip with that wrap mode and speed.
    void CrossFade(const std::string& clip, eng::WrapMode mode, float speed = 1);
    // Plays the clip alone unless it already plays.
    void PlayAlone(const std::string& clip);

    eng::Ref<eng::LegAnimator> legs_;  // the procedural leg animation, when the runner has one
    eng::Vector3 frameMotion_{0};      // this frame's horizontal move
};
