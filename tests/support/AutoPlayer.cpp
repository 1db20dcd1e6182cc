#include "tests/support/AutoPlayer.h"

#include <cmath>
#include <cstdio>

#include "engine/physics/Physics.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"

namespace {

// Below this the ground is water: nothing to land on.
constexpr float kWater = -3.0f;
// How far ahead of the runner (toward -x) a missing ground or a higher step
// makes it jump: a running jump covers about 3.6 units, so a take-off this close
// to an edge clears every gap the levels hold, and a step up to 1 unit high is
// cleared by the rising feet.
constexpr float kGapLead = 0.3f;
constexpr float kStepLead = 0.9f;
constexpr float kStepRise = 0.25f;
// Frames between two taps of the jump thumb (a request lives 0.15 s).
constexpr int kTapGap = 12;

bool GroundTop(float x, float fromY, float z, float& top) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast({x, fromY, z}, {0, -1, 0}, hit, fromY - kWater, ThirdPersonController::kGroundMask))
        return false;
    top = hit.point.y;
    return true;
}

}  // namespace

bool AutoPlayer::WantsJump(ThirdPersonController& r) const {
    if (!r.grounded || r.jumping) return false;
    const eng::Vector3 p = r.transform()->position();
    float here = p.y;
    float ahead = 0;
    if (!GroundTop(p.x - kGapLead, p.y + 2.5f, p.z, ahead)) return true;
    if (GroundTop(p.x - kStepLead, p.y + 2.5f, p.z, ahead) && ahead > here + kStepRise) return true;
    return false;
}

void AutoPlayer::Note(const char* what, ThirdPersonController& r) {
    if (!trace) return;
    const eng::Vector3 p = r.transform()->position();
    char line[160];
    std::snprintf(line, sizeof line, "%6d %-10s x=%7.2f y=%5.2f v=%5.2f speed=%4.2f grounded=%d jumping=%d", frame_, what,
                  p.x, p.y, r.verticalSpeed, r.moveSpeed, r.grounded, r.jumping);
    trace(line);
}

void AutoPlayer::Tap() {
    run_.input().TouchDown(1, jumpFinger);
    tapDown_ = true;
    lastTap_ = frame_;
}

void AutoPlayer::Decide(GameController& g, ThirdPersonController& r) {
    if (tapDown_) {
        run_.input().TouchUp(1, jumpFinger);
        tapDown_ = false;
        return;
    }
    if (frame_ - lastTap_ < kTapGap) return;
    if (wasControllable_ && !r.isControllable) ++result_.knockdowns;
    wasControllable_ = r.isControllable;
    if (g.isReplay || g.player_die) return;
    // Knocked down and waiting, or hanging from a step: any tap gets the runner on.
    if ((r.isControllable && r.isRestart) || r.isDrop) {
        Note("get-up", r);
        Tap();
        return;
    }
    if (r.isControllable && WantsJump(r)) {
        Note("jump", r);
        Tap();
    }
}

AutoPlayer::Result AutoPlayer::Play(float maxSeconds) {
    GameController* g = GameController::instance.get();
    if (!g || !g->playerController) {
        result_.why = "no level controller or runner";
        return result_;
    }
    // The first touch starts play and becomes the movement finger; sliding it right
    // runs forward for as long as it stays down.
    run_.input().TouchDown(0, moveFinger);
    run_.Step(1);
    run_.input().TouchMove(0, moveFinger + eng::Vector2{120, 0});
    run_.Step(1);
    int life = g->life;
    const int maxFrames = static_cast<int>(maxSeconds * 60.0f) + 600;
    for (frame_ = 0; frame_ < maxFrames; ++frame_) {
        g = GameController::instance.get();
        ThirdPersonController* r = g ? g->playerController.get() : nullptr;
        if (!r) {
            result_.why = "the level was left";
            break;
        }
        if (r->win) {
            result_.won = true;
            result_.why = "won";
            break;
        }
        if (r->failed) {
            result_.why = "the run failed";
            break;
        }
        if (g->life < life) {
            result_.deaths += life - g->life;
            Note("death", *r);
        }
        if (trace && frame_ % 30 == 0) Note("", *r);
        life = g->life;
        if (g->gamestart && g->last_time > maxSeconds) {
            result_.why = "out of time";
            break;
        }
        Decide(*g, *r);
        run_.Step(1);
    }
    if (result_.why.empty()) result_.why = "out of frames";
    if (g) result_.seconds = g->last_time;
    return result_;
}
