#pragma once
// A bouncy ball: the runner landing on it faster than 3 units per second bounces
// off it (trigger), and the ball wobbles: it dips along its own down axis and comes
// back, each wobble two thirds as long as the one before (0.15 s first), until the
// landing speed is used up in steps of 5. Disabled on the low tier.
#include "engine/Component.h"
#include "engine/Math.h"

class GameController;

class ElasticBall : public eng::Component {
    ENG_OBJECT(ElasticBall, eng::Component)

    float time = 0;            // engine time the current wobble began
    bool tan = false;          // a wobble sequence runs
    eng::Vector3 position{0};  // the rest position
    eng::Ref<GameController> game;
    float vertical_speed = 0;  // landing speed left
    float tttt = 0;            // seconds of the current wobble

    void Start() override;
    void Update() override;
    // Starts a wobble sequence from the runner's (negative) landing speed.
    void trigger(float verticalSpeed);
};
