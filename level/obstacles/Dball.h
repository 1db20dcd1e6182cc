#pragma once
// A ball that rolls off the level and comes back: below y = -10 it is put back at its
// parent (its spawn point) rolling toward +z at 5 units per second. During a replay
// it hangs still (kinematic) and resumes its physics afterwards.
#include "engine/Component.h"

class GameController;

class Dball : public eng::Component {
    ENG_OBJECT(Dball, eng::Component)

    eng::Ref<GameController> game;

    void Start() override;
    void Update() override;
};
