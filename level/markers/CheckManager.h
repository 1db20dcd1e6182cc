#pragma once
// Orders the level's checkpoints along the run and gives the runner its first one.
// The level controller sorts once, on its seventh frame; the checkpoints and the
// sort itself belong to the checkpoint task.
#include "engine/Component.h"

class CheckManager : public eng::Component {
    ENG_OBJECT(CheckManager, eng::Component)

    void sort() {}
};
