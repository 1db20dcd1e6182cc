#pragma once
// Orders the level's checkpoints along the run (toward decreasing x), links them
// into a ring and gives the runner its first one. The level controller sorts
// once, on its seventh frame. Registrations have no cap: endless mode adds
// checkpoints for the whole run without sorting.
#include <vector>

#include "engine/Component.h"

class CheckPoint;
class GameController;
class ThirdPersonController;

class CheckManager : public eng::Component {
    ENG_OBJECT(CheckManager, eng::Component)

    std::vector<eng::Ref<CheckPoint>> t;  // this batch, in registration order
    eng::Ref<GameController> game;
    eng::Ref<ThirdPersonController> car;

    int num() const { return static_cast<int>(t.size()); }
    void Add(CheckPoint* point);
    void sort();
};
