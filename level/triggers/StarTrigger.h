#pragma once
// The level's bonus star: it spins by `speed` turns per second about x, y and z and
// gives the star to the runner that touches it. It registers with the level
// controller, which shows it again on restart; the low tier and endless mode have
// no bonus star.
#include "engine/Component.h"
#include "engine/Math.h"

class GameController;

class StarTrigger : public eng::Component {
    ENG_OBJECT(StarTrigger, eng::Component)

    eng::Ref<GameController> game;
    eng::Vector3 speed{0};  // turns per second

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
