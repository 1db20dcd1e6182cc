#pragma once
// A free swing about its local z axis at a constant |speed| × (L + R) degrees per
// second between +rightMaxAngle and -leftMaxAngle; it reverses only once it has
// passed the limit it was moving toward.
#include "engine/Component.h"

class GameController;

class SP_Swing3 : public eng::Component {
    ENG_OBJECT(SP_Swing3, eng::Component)

    float speed = 0;          // sweeps per second; the sign is the direction
    float leftMaxAngle = 0;   // L on the negative side; 360 - L from the first frame
    float rightMaxAngle = 0;  // R on the positive side
    float distance = 0;       // L + R
    eng::Ref<GameController> game;

    void Start() override;
    void Update() override;
};
