#pragma once
// The red dot on the more-games button: shown only once the menu guidance has
// ended and until the button is first pressed ("MoreGame" stored).
#include "engine/Component.h"

class MoreGameHongDian : public eng::Component {
    ENG_OBJECT(MoreGameHongDian, eng::Component)

    void Awake() override;
};
