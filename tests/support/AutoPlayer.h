#pragma once
// Plays a level as a player's two thumbs would, through the real touch input: the
// first touch starts play and becomes the movement finger, which slides right and
// stays down (run forward) or is lifted (stand); a tap on the jump half jumps; a
// tap gets the runner up after a knock-down and climbs a hang.
//
// The policy reads the level's geometry (ray casts) and the runner's public state:
// - ground ahead missing: jump when there is ground to land on within a jump,
//   otherwise stand (a shuttle or lift will bring some);
// - ground ahead a little higher: jump; much higher or much lower: stand;
// - before an obstacle that crosses the lane on a clock (pendulums, swinging boards,
//   doors, gates, barriers, sweeping arms, blades, pounders, pull cubes, rolling
//   balls, drones, cars, swinging logs, balls about to roll across), stand and watch
//   the lane: go once it has been blocked and is clear again, which is when the
//   longest clear spell begins;
// - a loose boulder in the lane: jump it;
// - on a rope (caught by standing at the edge of its gap): hold on until over the
//   far ground, then jump off.
// No inputs are saved per level: any level the generator makes is played by it.
// The naive player only holds the run and jumps where the ground calls for it: it
// never stands to wait, so it meets the obstacles whenever they come.
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace eng {
class ScriptedInput;
class Transform;
}  // namespace eng
class GameController;
class ThirdPersonController;

class AutoPlayer {
public:
    struct Result {
        bool won = false;
        float seconds = 0;  // the level clock at the end
        int deaths = 0;     // lives lost
        int knockdowns = 0;
        int bounces = 0;                  // most elastic-ball bounces in a row
        int bounceKnockdowns = 0;         // knock-downs by the bounce after three in a row
        int ropes = 0;                    // times a rope caught the runner
        std::vector<float> ropeLandings;  // x of the first ground after each let-go
        std::string why;                  // how the run ended, for failure messages
    };

    // Drives the engine frame by frame (headless, or a window for pictures).
    explicit AutoPlayer(eng::Engine& engine) : engine_(engine) {}

    // Plays from the first touch until the level is won, `maxSeconds` of level time
    // have passed or the run has failed.
    Result Play(float maxSeconds);

    // When set, one line per decision (taps, stops, deaths), for working on a level.
    std::function<void(const std::string&)> trace;

    // Thumb positions in pixels (y up), away from the HUD's buttons.
    eng::Vector2 moveFinger{320, 260};
    eng::Vector2 jumpFinger{960, 260};

    // Plays as the naive player; with `stopAtHit`, the run ends at the first
    // knock-down or lost life.
    bool naive = false;
    bool stopAtHit = false;

private:
    enum class Ground { Run, Jump, Wait };
    Ground Ahead(ThirdPersonController& r) const;
    bool LaneBlocked(ThirdPersonController& r, float untilX) const;
    void FindHazards();
    void Decide(GameController& g, ThirdPersonController& r);
    void Tap();
    void Hold(bool run);
    void Note(const char* what, ThirdPersonController& r);
    eng::ScriptedInput& input();

    eng::Engine& engine_;
    int frame_ = 0;
    int lastTap_ = -100;
    bool tapDown_ = false;
    bool running_ = true;  // the movement finger is down and slid
    int slideAt_ = -1;     // frame at which a new movement finger slides
    bool wasControllable_ = true;
    int lastTan_ = 0;
    // The moving piece last seen beyond a seam, and where it stood.
    mutable const eng::Transform* seamPiece_ = nullptr;
    mutable float seamX_ = 0;
    bool onRope_ = false;
    float ropeFrom_ = 0;         // x where the rope caught the runner
    bool awaitLanding_ = false;  // let go of a rope, not yet on the ground
    // A timed obstacle: the runner stops before `near` and watches the lane up to
    // `watchTo`; once it goes it does not stop again before `past`.
    struct Hazard {
        float near, watchTo, past;
    };
    std::vector<Hazard> hazards_;  // in run order
    size_t nextHazard_ = 0;
    bool sawBlocked_ = false;
    int clearFrames_ = 0;
    int watchFrames_ = 0;
    float committedUntil_ = 1e9f;  // past a hazard being crossed, x
    Result result_;
};
