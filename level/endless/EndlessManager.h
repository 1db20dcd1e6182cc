#pragma once
// Builds endless mode's course. The level controller calls restart() at a level
// restart and the checkout reads the run's distance (`me`) and record flag (`win`);
// the course itself belongs to the endless-mode task.
#include "engine/Component.h"

class EndlessManager : public eng::Component {
    ENG_OBJECT(EndlessManager, eng::Component)

    int me = 0;        // best distance of this run, metres
    bool win = false;  // the ended run set a new record

    void restart() {}
};
