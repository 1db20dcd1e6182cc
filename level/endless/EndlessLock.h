#pragma once
// The endless mode button's sprite: white when endless mode is open (a high-tier
// device that has finished every level of scene 1), grey otherwise.
#include "engine/Component.h"

class EndlessLock : public eng::Component {
    ENG_OBJECT(EndlessLock, eng::Component)

    // Endless mode is open on this device and profile.
    static bool Open();

    void Awake() override;
};
