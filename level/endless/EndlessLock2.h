#pragma once
// The padlock over the endless mode button: gone once endless mode is open.
#include "engine/Component.h"

class EndlessLock2 : public eng::Component {
    ENG_OBJECT(EndlessLock2, eng::Component)

    void Awake() override;
};
