#pragma once
// Makes the shuttle platform on its object a lift: with f it starts 2 units low and
// rises to its place, otherwise it sinks 2 units from its place. Runs at creation,
// before the platform's own first frame builds the vertical leg.
#include "engine/Component.h"

class movedimian;

class Lift : public eng::Component {
    ENG_OBJECT(Lift, eng::Component)

    bool f = false;  // starts low and rises
    eng::Ref<movedimian> m;

    void Awake() override;
};
