#pragma once
// A beam that tips toward the side the last toucher stands on: about its local z
// axis at 10 degrees per second near the middle, rising to 20 at the ends, while
// anything touches it. It keeps its tilt when left; BalanceBeamReset clears the rate.
#include "engine/Component.h"
#include "engine/Transform.h"

class GameController;

class BalanceBeam : public eng::Component {
    ENG_OBJECT(BalanceBeam, eng::Component)

    int move = 0;                 // objects touching the beam
    eng::Ref<eng::Transform> tt;  // the last toucher
    float t = 0;                  // tilt rate, degrees per second, signed
    eng::Ref<GameController> game;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionExit(const eng::Collision& collision) override;
    // The tilt rate for a toucher dx from the beam's centre along x, on a beam of
    // half width e; `rate` at dx = 0.
    static float Rate(float dx, float e, float rate);
};
