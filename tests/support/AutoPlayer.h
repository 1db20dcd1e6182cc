#pragma once
// Plays a level as a player's two thumbs would, through the real touch input: the
// first touch starts play and becomes the movement finger, which slides right and
// stays down (run forward); a tap on the jump half jumps when the ground ahead
// drops away or rises; a tap gets the runner up after a knock-down and climbs a
// hang.
//
// The policy reads only the level's geometry (ray casts against the ground layer)
// and the runner's public state, so any level the generator makes is playable by
// it without inputs saved per level.
#include <functional>
#include <string>

#include "engine/HeadlessRunner.h"

class GameController;
class ThirdPersonController;

class AutoPlayer {
public:
    struct Result {
        bool won = false;
        float seconds = 0;    // the level clock at the end
        int deaths = 0;       // lives lost
        int knockdowns = 0;
        std::string why;      // how the run ended, for failure messages
    };

    explicit AutoPlayer(eng::HeadlessRunner& run) : run_(run) {}

    // Plays from the first touch until the level is won or `maxSeconds` of level
    // time have passed or the run has failed.
    Result Play(float maxSeconds);

    // When set, one line per decision (taps, deaths), for working on a level.
    std::function<void(const std::string&)> trace;

    // Thumb positions in pixels (y up), away from the HUD's buttons.
    eng::Vector2 moveFinger{320, 260};
    eng::Vector2 jumpFinger{960, 260};

private:
    void Decide(GameController& g, ThirdPersonController& r);
    void Tap();
    void Note(const char* what, ThirdPersonController& r);
    bool WantsJump(ThirdPersonController& r) const;

    eng::HeadlessRunner& run_;
    int frame_ = 0;
    int lastTap_ = -100;
    bool tapDown_ = false;
    bool wasControllable_ = true;
    Result result_;
};
