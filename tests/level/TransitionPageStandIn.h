#pragma once
// Stands in for the death transition page: enabled at a death, it ends its "slide"
// on its next frame and hands over to the level controller, as the page does.
#include "engine/Component.h"

class TransitionPageStandIn : public eng::Component {
    ENG_OBJECT(TransitionPageStandIn, eng::Component)

    int shown = 0;  // times enabled

    void OnEnable() override { ++shown; }
    void Update() override;
};
