// The runner's clips: the checks at set-up, the choice of clip each frame, the
// win pose, and the switch of the procedural leg animation.
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/LegAnimator.h"
#include "engine/physics/Physics.h"
#include "level/GameController.h"
#include "level/PlatForm.h"
#include "level/replay/ReplayController.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/constant/MyEnvironment.h"

namespace {
constexpr const char* kThirdPersonControllerAnimTag = "runner";

// The obstacle types are the obstacles' own business; the runner only asks whether
// a piece or one of its descendants carries one, by registered name, so it does
// not depend on their code.
bool carries(eng::GameObject* o, const char* typeName) {
    // A null piece, or a type name the registry doesn't know, counts as not carrying it. Renaming
    // an obstacle type therefore changes the answer silently, with no build error.
    if (!o) return false;
    const eng::TypeInfo* t = eng::TypeRegistry::Get().Find(typeName);
    return t && o->GetComponentInChildren(*t, true) != nullptr;
}
}  // namespace

void ThirdPersonController::CheckClips() {
    // Looked up before the early return, so SetLegAnimation works even for a runner without clips.
    legs_ = gameObject()->GetComponentInChildren<eng::LegAnimator>(true);
    if (!_animation) return;  // reported by the caller
    // Each line as the level designer knows it; one missing clip switches every
    // clip off, so the runner moves without a half-animated pose.
    const struct {
        const std::string* clip;
        bool needed;
        const char* message;
    } checks[] = {
        {&idleAnimation, true, "No idle animation found. Turning off animations."},
        {&walkAnimation, true, "No walk animation found. Turning off animations."},
        {&runAnimation, true, "No run animation found. Turning off animations."},
        {&crouchAnimation, true, "No run animation found. Turning off animations."},
        {&backAnimation, true, "No run animation found. Turning off animations."},
        {&jumpLandedPoseAnimation, true, "No run animation found. Turning off animations."},
        {&jumpPoseAnimation, canJump,
         "No jump animation found and the character has canJump enabled. Turning off animations."},
    };
    // The loop only notes a missing clip, so each gap gets its own log line. _animation is dropped
    // at the very end because the checks and the speed lines below still call through it.
    bool complete = true;
    for (const auto& c : checks) {
        if (!c.needed || _animation->state(*c.clip)) continue;
        eng::Log::info(kThirdPersonControllerAnimTag, c.message);
        complete = false;
    }
    // Stretches or squeezes the clip to fill the jump: a 1.2 second clip and a jump_cost_time of
    // 0.6 give speed 2. With a zero time or no such clip the speed set before stays, which also
    // avoids a division by zero.
    if (eng::AnimationState* s = _animation->state(jumpPoseAnimation); s && jump_cost_time > 0)
        jumpAnimationSpeed = s->length() / jump_cost_time;
    if (eng::AnimationState* s = _animation->state(runJumpPoseAnimation); s && jump_cost_time > 0)
        runJumpAnimationSpeed = s->length() / jump_cost_time;
    if (!complete) _animation = {};
}

// Hands the objects visited in the runner's hierarchy to the replay recorder. It needs a
// GameController that already has its replay, and otherwise returns without trying again, so the
// caller must run it after that set-up.
void ThirdPersonController::RegisterForReplay() {
    GameController* g = game();
    // The low tier records nothing (the recorder may not know its controller yet).
    if (!g || !g->replay || g->low) return;
    ReplayController* replay = g->replay.get();
    gameObject()->VisitHierarchy(true, [replay](eng::GameObject& o) {
        replay->add(&o);
        return true;
    });
}

void ThirdPersonController::SetLegAnimation(bool on) {
    // Acts only on a change, so ChooseClip can ask for the same state every frame without toggling
    // the component.
    if (legs_ && legs_->enabled() != on) legs_->setEnabled(on);
}

bool ThirdPersonController::IsPlaying(const std::string& clip) {
    return _animation && _animation->IsPlaying(clip);
}

void ThirdPersonController::CrossFade(const std::string& clip, eng::WrapMode mode, float speed) {
    if (!_animation) return;
    // Mode and speed stay on the clip's state after the fade. Later calls made directly on
    // _animation play the clip with whatever was last set here.
    if (eng::AnimationState* s = _animation->state(clip)) {
        s->wrapMode = mode;
        s->speed = speed;
    }
    _animation->CrossFade(clip);
}

void ThirdPersonController::PlayAlone(const std::string& clip) {
    // Callers ask for the same clip frame after frame; without this return each call would stop it
    // and start it over.
    if (IsPlaying(clip)) return;
    StopClips();
    Play(clip);
}

void ThirdPersonController::WinPose() {
    GameController* g = game();
    // Without a controller or an environment the character counts as 0 and takes the plain win
    // clip.
    const int character = g && g->environment ? g->environment->Character() : 0;
    if (character != 4) {
        if (!IsPlaying("win")) Play("win");
        return;
    }
    // Character 4 stands a second, then alternates its two win clips.
    ttt += eng::Time::deltaTime();
    if (ttt < 1) {
        Play("idle");
    } else if (!IsPlaying("win") && !IsPlaying("win_01")) {
        if (_animation) _animation->CrossFade("win");
        fly = true;
    } else if (fly) {
        if (_animation) _animation->CrossFade("win_01");
        fly = false;
    }
}

// The cases are in order of priority and the first match returns: the drop clips, then the jump,
// then standing, then the ground gaits. Moving a case changes which clip wins when several apply.
void ThirdPersonController::ChooseClip() {
    // Crouching and hanging have their clips set elsewhere, Hanging among them; fading here would
    // override those.
    if (!_animation || isCrouching || isDrop) return;
    GameController* g = game();
    const bool high = g && !g->low;
    const float now = eng::Time::time();
    const eng::Vector3 p = transform()->position();
    // A tan above 0 forces this clip at any height, while the height of -7 counts only off the
    // ground.
    if (tan > 0 || (p.y < -7 && !grounded)) {
        PlayAlone("drop1");
        return;
    }
    // Falling toward the next platform of the chain, below its drop point.
    if (frameMotion_.x < 0 && verticalSpeed < 0 && lastplatform && lastplatform->next &&
        lastplatform->next->dropPoint && p.y <= lastplatform->next->dropPoint->position().y) {
        eng::RaycastHit hit;
        // The ray starts 1 above the runner and is 10 long, so it looks 9 below the feet. If it
        // finds ground, the fall goes on to the ordinary cases below.
        if (!eng::Physics::Raycast(p + eng::Vector3{0, 1, 0}, {0, -1, 0}, hit, 10, kGroundMask)) {
            PlayAlone("drop");
            return;
        }
    }
    if (_characterState == CharacterState::Jumping) {
        // Stamped on each jumping frame, so after landing it holds the jump's last moment, which
        // the standing case measures from.
        jump_time = now;
        if (high) SetLegAnimation(false);
        if (!jumpingReachedApex) {
            // Running ahead means toward negative x, so a jump at rest or facing the other way
            // uses the standing clip. jump_status keeps the choice for the matching landing clip,
            // when the jump state is already gone.
            const bool standing = moveDirection.x >= 0 || moveSpeed == 0;
            jump_status = standing ? 0 : 1;
            CrossFade(standing ? jumpPoseAnimation : runJumpPoseAnimation, eng::WrapMode::ClampForever,
                      standing ? jumpAnimationSpeed : runJumpAnimationSpeed);
        } else if (moveSpeed <= 0) {
            CrossFade(jumpLandedPoseAnimation, eng::WrapMode::ClampForever, jumpAnimationSpeed);
        } else {
            CrossFade(runJumpLandedPoseAnimation, eng::WrapMode::ClampForever, runJumpAnimationSpeed);
        }
        return;
    }
    if (_characterState == CharacterState::Idle) {
        // run_time is stamped on each running frame. After a last run frame at 12.0 the stop clip
        // is chosen until 12.5; it's tested before the landing clip, so it wins if both windows
        // are open.
        if (now - run_time < 0.5f) {
            if (!IsPlaying(runStopAnimation)) CrossFade(runStopAnimation, eng::WrapMode::ClampForever);
        } else if (now - jump_time < 0.5f) {
            const std::string& stand = jump_status == 1 ? runJumpStandPoseAnimation : jumpStandPoseAnimation;
            if (!IsPlaying(stand)) CrossFade(stand, eng::WrapMode::ClampForever);
        } else {
            if (high) {
                eng::GameObject* piece = lastplatform ? lastplatform->gameObject() : nullptr;
                // With no last platform the piece is null and counts as firm.
                const bool firm = !carries(piece, "movedimian") && !carries(piece, "Slide");
                // restart_time is set when the runner starts to get up, so the legs stay off for
                // the first second after it.
                SetLegAnimation(grounded && now - restart_time >= 1 && firm);
            }
            _animation->CrossFade(idleAnimation);
        }
        return;
    }
    if (high) SetLegAnimation(false);
    switch (_characterState) {
        case CharacterState::Walking:
        case CharacterState::Trotting:
            _animation->CrossFade(walkAnimation);
            break;
        case CharacterState::Running:
            run_time = now;
            if (!IsPlaying(runAnimation)) _animation->CrossFade(runAnimation);
            break;
        case CharacterState::Backing:
            _animation->CrossFade(backAnimation);
            break;
        default:
            break;
    }
}
