#include "tests/support/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "level/GameController.h"
#include "level/PlatForm.h"
#include "level/obstacles/Car.h"
#include "level/obstacles/Circlemove.h"
#include "level/obstacles/RunBallTrigger.h"
#include "level/obstacles/Slide.h"
#include "level/runner/ThirdPersonController.h"

namespace {

// Below this the ground is water: nothing to stand on.
constexpr float kWater = -3.0f;
// A running jump covers about 3.6 units: taking off this close to an edge clears
// the widest gap, and a step up to 1 unit high is cleared by the rising feet.
constexpr float kGapLead = 0.3f;
constexpr float kStepLead = 0.9f;
constexpr float kSeam = 0.25f;
constexpr float kStepRise = 0.25f;
constexpr float kStepMax = 1.05f;                  // higher than this is out of a jump's reach
constexpr float kDropMax = 1.6f;                   // lower than this is a fall to wait out
constexpr float kJumpMin = 0.9f, kJumpMax = 3.1f;  // where a jump from here lands
// Frames between two taps of the jump thumb (a request lives 0.15 s).
constexpr int kTapGap = 12;
// Timed obstacles: where to stop before one, how long the lane must stay clear
// before going, and how long to watch one that never blocks.
constexpr float kWatchFrom = 2.2f;
constexpr float kWatchTo = 0.5f;
constexpr int kClearFrames = 3;
constexpr int kWatchMax = 60 * 8;
// The runner's twin is on this layer; it is not an obstacle.
constexpr int kRagdollLayer = 8;
constexpr int kGroundLayer = 16;
const char* const kTimed[] = {"SO_Ball",  "OpenDoor", "RevolveColumn", "RevolveColumn2", "PO_UpDown",
                              "PullCube", "Dball",    "zhangai",       "SP_Swing3",      "SwingScript"};
// A rope catches the runner only after this long past the let-go; over the far
// ground once this far past where it caught the runner.
constexpr float kRopeOver = 2.5f;

// The top of the ground below (x, fromY, z); `moving` tells whether it belongs to a
// platform piece that moves (a jump aimed at one may find it gone on landing).
bool GroundTop(float x, float fromY, float z, float& top, bool* moving = nullptr, eng::Transform** at = nullptr) {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast({x, fromY, z}, {0, -1, 0}, hit, fromY - kWater, ThirdPersonController::kGroundMask))
        return false;
    top = hit.point.y;
    if (moving) {
        eng::Transform* parent = hit.transform()->parent();
        const PlatForm* piece = parent ? parent->gameObject()->GetComponent<PlatForm>() : nullptr;
        *moving = piece && piece->isMoving;
        if (at) *at = *moving ? parent : nullptr;
    }
    return true;
}

}  // namespace

AutoPlayer::Ground AutoPlayer::Ahead(ThirdPersonController& r) const {
    const eng::Vector3 p = r.transform()->position();
    const float probe = p.y + 2.5f;
    float top = 0;
    if (GroundTop(p.x - kStepLead, probe, p.z, top) && top > p.y + kStepRise && top <= p.y + kStepMax)
        return Ground::Jump;
    // A seam between two pieces (a shuttle or lift at its stop) is no gap, unless the
    // piece beyond it is leaving: then wait for it to come back.
    bool moving = false;
    eng::Transform* piece = nullptr;
    const bool near = GroundTop(p.x - kGapLead, probe, p.z, top, &moving, &piece);
    if (!near && GroundTop(p.x - kGapLead - kSeam, probe, p.z, top, &moving, &piece) && piece) {
        const float px = piece->position().x;
        const bool leaving = seamPiece_ == piece && px < seamX_ - 0.001f;
        seamPiece_ = piece;
        seamX_ = px;
        if (leaving) return Ground::Wait;
    }
    if (!near && !GroundTop(p.x - kGapLead - kSeam, probe, p.z, top)) {
        // A gap: jump when it can be cleared, else wait for something to stand on.
        for (float d = kJumpMin; d <= kJumpMax; d += 0.1f) {
            float land = 0;
            bool moving = false;
            if (GroundTop(p.x - d, probe, p.z, land, &moving) && !moving && land <= p.y + 0.6f &&
                land >= p.y - kDropMax) {
                // The ground must go on past the landing for a safe jump.
                float after = 0;
                if (GroundTop(p.x - std::min(d + 0.8f, kJumpMax + 0.5f), probe, p.z, after)) return Ground::Jump;
            }
        }
        return Ground::Wait;
    }
    if (top > p.y + kStepMax || top < p.y - kDropMax) return Ground::Wait;
    // A boulder resting in the lane is jumped from a little before it.
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll({p.x - 0.4f, p.y + 0.3f, p.z}, {-1, 0, 0}, 0.9f))
        if (hit.collider && !hit.collider->isTrigger() && hit.gameObject()->GetComponent("RunBall"))
            return Ground::Jump;
    return Ground::Run;
}

bool AutoPlayer::LaneBlocked(ThirdPersonController& r, float untilX) const {
    const eng::Vector3 p = r.transform()->position();
    const float length = p.x - untilX;
    if (length <= 0) return false;
    for (float h : {0.3f, 0.9f, 1.5f, 2.1f})
        for (float z : {-0.4f, 0.0f, 0.4f})
            for (const eng::RaycastHit& hit :
                 eng::Physics::RaycastAll({p.x + 0.3f, p.y + h, p.z + z}, {-1, 0, 0}, length)) {
                if (!hit.collider || hit.collider->isTrigger()) continue;
                const int layer = hit.gameObject()->layer();
                if (layer == kGroundLayer || layer == kRagdollLayer) continue;
                return true;
            }
    return false;
}

namespace {

// Whether a turning or circling obstacle can reach the lane (z = -1.5 to 1.5): something solid
// under it that, as it turns about its own place, comes within the lane; a circling
// object's path must cross it. Scenery beside the lane is no hazard.
bool ReachesLane(eng::GameObject& g) {
    const eng::Vector3 pivot = g.transform()->position();
    float reach = -1;
    g.VisitHierarchy(false, [&](eng::GameObject& part) {
        for (eng::Collider* c : part.GetComponents<eng::Collider>()) {
            if (c->isTrigger()) continue;
            const eng::Bounds b = c->bounds();
            for (float z : {b.min().z, b.max().z})
                for (float y : {b.min().y, b.max().y}) reach = std::max(reach, std::hypot(z - pivot.z, y - pivot.y));
        }
        return true;
    });
    if (reach < 0) return false;
    if (const Circlemove* m = g.GetComponent<Circlemove>()) {
        const eng::Transform* parent = g.transform()->parent();
        float lo = 1e9f, hi = -1e9f;
        for (const eng::Vector3& p : m->pp) {
            const float z = (parent ? parent->TransformPoint(p) : p).z;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
        return lo <= 1.5f && hi >= -1.5f;
    }
    return std::abs(pivot.z) - reach <= 1.5f;
}

}  // namespace

void AutoPlayer::FindHazards() {
    hazards_.clear();
    for (eng::GameObject* root : eng::SceneManager::GetActiveScene()->GetRootGameObjects())
        root->VisitHierarchy(false, [&](eng::GameObject& g) {
            const float x = g.transform()->position().x;
            const bool timed = g.GetComponent<Car>() || g.GetComponent("zhangai2") || g.GetComponent<Circlemove>() ||
                               std::any_of(std::begin(kTimed), std::end(kTimed),
                                           [&](const char* type) { return g.GetComponent(type) != nullptr; });
            // These turn or circle beside the lane as scenery too.
            const bool alsoScenery = g.GetComponent("zhangai") || g.GetComponent("zhangai2") ||
                                     g.GetComponent("SP_Swing3") || g.GetComponent("RevolveColumn") ||
                                     g.GetComponent("SwingScript") || g.GetComponent<Circlemove>();
            // A ball a trigger lets roll, held on a ramp that slopes down toward the lane.
            if (auto* release = g.GetComponent<RunBallTrigger>(); release && release->ball) {
                const eng::Vector3 at = release->ball->transform()->position();
                eng::RaycastHit below;
                if (eng::Physics::Raycast(at, {0, -1, 0}, below, 2.0f) && below.collider &&
                    below.gameObject() != release->ball.get()) {
                    const eng::Vector3 up = below.transform()->up();
                    if (up.z * (at.z < 0 ? 1.0f : -1.0f) > 0.2f) hazards_.push_back({at.x, at.x - 1.2f, at.x - 1.5f});
                }
            }
            if (!timed || (alsoScenery && !ReachesLane(g))) return true;
            for (const char* type : kTimed)
                if (g.GetComponent(type)) hazards_.push_back({x, x - 1.2f, x - 1.5f});
            // An arm turning about a post beside the lane crosses it on both sides of the post.
            if (g.GetComponent("zhangai2")) hazards_.push_back({x + 2.6f, x - 2.8f, x - 2.8f});
            // A drone crosses the lane; a raft that circles carries the runner.
            if (g.GetComponent<Circlemove>() && !g.GetComponent<PlatForm>())
                hazards_.push_back({x, x - 1.2f, x - 1.5f});
            // A car comes down its road out of its garage: watch the road, up to the garage.
            if (const Car* car = g.GetComponent<Car>();
                car && std::abs(car->start.z) < 1.5f && car->end.x > car->start.x)
                hazards_.push_back({car->end.x, car->start.x + 1.2f, car->start.x + 1.0f});
            return true;
        });
    std::sort(hazards_.begin(), hazards_.end(), [](const Hazard& a, const Hazard& b) { return a.near > b.near; });
}

void AutoPlayer::Note(const char* what, ThirdPersonController& r) {
    if (!trace) return;
    const eng::Vector3 p = r.transform()->position();
    char line[160];
    std::snprintf(line, sizeof line, "%6d %-10s x=%7.2f y=%5.2f v=%5.2f speed=%4.2f grounded=%d jumping=%d", frame_,
                  what, p.x, p.y, r.verticalSpeed, r.moveSpeed, r.grounded, r.jumping);
    trace(line);
}

eng::ScriptedInput& AutoPlayer::input() {
    return engine_.GetModule<eng::InputModule>()->script();
}

void AutoPlayer::Tap() {
    input().TouchDown(1, jumpFinger);
    tapDown_ = true;
    lastTap_ = frame_;
}

void AutoPlayer::Hold(bool run) {
    if (run == running_) return;
    running_ = run;
    if (run) {
        input().TouchDown(0, moveFinger);
        slideAt_ = frame_ + 1;
    } else {
        input().TouchUp(0, moveFinger);
        slideAt_ = -1;
    }
}

void AutoPlayer::Decide(GameController& g, ThirdPersonController& r) {
    if (slideAt_ == frame_) input().TouchMove(0, moveFinger + eng::Vector2{120, 0});
    if (tapDown_) {
        input().TouchUp(1, jumpFinger);
        tapDown_ = false;
        return;
    }
    if (wasControllable_ && !r.isControllable) {
        ++result_.knockdowns;
        if (lastTan_ >= 3) ++result_.bounceKnockdowns;
    }
    wasControllable_ = r.isControllable;
    lastTan_ = r.tan;
    result_.bounces = std::max(result_.bounces, r.tan);
    if (g.isReplay || g.player_die || !r.isControllable) return;
    const bool mayTap = frame_ - lastTap_ >= kTapGap;
    // Knocked down and waiting, or hanging from a step: any tap gets the runner on.
    if (r.isRestart || r.isDrop) {
        if (mayTap) {
            Note("get-up", r);
            Tap();
        }
        return;
    }
    const float x = r.transform()->position().x;
    if (r.withRope) {
        if (!onRope_) {
            onRope_ = true;
            ropeFrom_ = x;
            ++result_.ropes;
            Note("rope", r);
        }
        // Holding the run on, so that the jump off carries forward.
        Hold(true);
        float below = 0;
        if (mayTap && x < ropeFrom_ - kRopeOver && GroundTop(x, r.transform()->position().y, 0, below)) {
            Note("let-go", r);
            Tap();
            awaitLanding_ = true;
        }
        return;
    }
    onRope_ = false;
    if (awaitLanding_ && r.grounded && !r.jumping) {
        awaitLanding_ = false;
        result_.ropeLandings.push_back(x);
    }
    // A respawn may put the runner back before hazards it had passed.
    while (nextHazard_ > 0 && hazards_[nextHazard_ - 1].near < x - kWatchFrom) --nextHazard_;
    while (nextHazard_ < hazards_.size() && hazards_[nextHazard_].near > x - kWatchTo) {
        ++nextHazard_;
        sawBlocked_ = false;
        clearFrames_ = watchFrames_ = 0;
    }
    if (x <= committedUntil_) committedUntil_ = 1e9f;
    if (!naive && committedUntil_ > 1e8f && nextHazard_ < hazards_.size() &&
        hazards_[nextHazard_].near > x - kWatchFrom && r.grounded) {
        const Hazard& h = hazards_[nextHazard_];
        if (LaneBlocked(r, h.watchTo)) {
            sawBlocked_ = true;
            clearFrames_ = 0;
        } else {
            ++clearFrames_;
        }
        ++watchFrames_;
        if (!((sawBlocked_ && clearFrames_ >= kClearFrames) || watchFrames_ > kWatchMax)) {
            if (running_) Note("watch", r);
            Hold(false);
            return;
        }
        Note("go", r);
        committedUntil_ = h.past;
        ++nextHazard_;
        sawBlocked_ = false;
        clearFrames_ = watchFrames_ = 0;
    }
    if (!r.grounded || r.jumping) {
        Hold(true);
        return;
    }
    switch (Ahead(r)) {
        case Ground::Run:
            Hold(true);
            break;
        case Ground::Jump:
            Hold(true);
            if (mayTap) {
                Note("jump", r);
                Tap();
            }
            break;
        case Ground::Wait:
            if (naive) {
                // Runs on, and jumps where the ground ends.
                Hold(true);
                float top = 0;
                const eng::Vector3 p = r.transform()->position();
                if (mayTap && !GroundTop(p.x - kGapLead, p.y + 2.5f, p.z, top)) Tap();
                break;
            }
            if (running_) Note("wait", r);
            Hold(false);
            break;
    }
}

AutoPlayer::Result AutoPlayer::Play(float maxSeconds) {
    GameController* g = GameController::instance.get();
    if (!g || !g->playerController) {
        result_.why = "no level controller or runner";
        return result_;
    }
    // The level played is the one open now; one loaded after it is not played.
    const eng::Ref<GameController> played = GameController::instance;
    FindHazards();
    // A level that goes straight on into the next (the low tier) is left in the very
    // frame it is won: the win is read just before the frame's scene change.
    bool wonBeforeLeaving = false;
    auto previous = engine_.stepObserver;
    // The observer reads this call's locals: put back the previous one on every way out.
    struct Restore {
        eng::Engine& engine;
        std::function<void(const char*)> observer;
        ~Restore() { engine.stepObserver = std::move(observer); }
    } restore{engine_, previous};
    engine_.stepObserver = [&](const char* step) {
        if (previous) previous(step);
        if (std::strcmp(step, "sceneload") != 0) return;
        GameController* gc = played.get();
        if (gc && gc->playerController && gc->playerController->win) wonBeforeLeaving = true;
    };
    // The first touch starts play and becomes the movement finger; sliding it right
    // runs forward for as long as it stays down.
    input().TouchDown(0, moveFinger);
    engine_.Step(1);
    input().TouchMove(0, moveFinger + eng::Vector2{120, 0});
    engine_.Step(1);
    running_ = true;
    int life = g->life;
    const int maxFrames = static_cast<int>(maxSeconds * 60.0f) + 600;
    for (frame_ = 0; frame_ < maxFrames; ++frame_) {
        g = played.get();
        ThirdPersonController* r = g ? g->playerController.get() : nullptr;
        if (!r) {
            result_.won = wonBeforeLeaving;
            result_.why = wonBeforeLeaving ? "won; the next level loads" : "the level was left";
            break;
        }
        result_.seconds = g->last_time;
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
        if (stopAtHit && (result_.deaths > 0 || result_.knockdowns > 0)) {
            result_.why = "hit";
            break;
        }
        life = g->life;
        if (trace && frame_ % 60 == 0) Note("", *r);
        // Endless mode makes its segments as the runner goes: look again now and then.
        if (frame_ % 120 == 0 && watchFrames_ == 0) {
            FindHazards();
            nextHazard_ = 0;
        }
        if (g->gamestart && g->last_time > maxSeconds) {
            result_.why = "out of time";
            break;
        }
        Decide(*g, *r);
        engine_.Step(1);
    }
    if (result_.why.empty()) result_.why = "out of frames";
    if (g) result_.seconds = g->last_time;
    // The thumbs leave the screen, so that the next level's first touch is a new one.
    if (running_) input().TouchUp(0, moveFinger);
    if (tapDown_) input().TouchUp(1, jumpFinger);
    running_ = tapDown_ = false;
    return result_;
}
