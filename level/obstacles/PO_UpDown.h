#pragma once
// A pounding block: configures the movedimian2 on its object to go down to 0.5 above
// the top of the ground below it and back up, each leg taking 1 / speed seconds,
// resting secInterval between cycles. Over empty space it configures nothing.
#include "engine/Component.h"

class PO_UpDown : public eng::Component {
    ENG_OBJECT(PO_UpDown, eng::Component)

    float speed = 0;        // legs per second
    float secInterval = 0;  // rest between cycles, seconds

    void Start() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
};
