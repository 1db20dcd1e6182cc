#pragma once
// A pulled cube: configures the movedimian2 on its object to go out to `to` and back,
// each leg taking 1 / speed seconds, resting secInterval at home. Without `x` the
// component removes itself. The ragdoll gives a heavy sideways knock to what the
// cube hits (its object's parent is named "PullCube...").
#include "engine/Component.h"
#include "engine/Transform.h"

class PullCube : public eng::Component {
    ENG_OBJECT(PullCube, eng::Component)

    float speed = 5;        // legs per second
    float secInterval = 2;  // rest at home, seconds
    eng::Ref<eng::Transform> x;
    eng::Ref<eng::Transform> to;  // the far point

    void Start() override;
    void Update() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
};
