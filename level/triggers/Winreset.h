#pragma once
// On the finish trigger: its snapshot, and the trigger active again, so that a
// restart re-arms the finish.
#include "level/obstacles/Reset.h"

class Winreset : public Reset {
    ENG_OBJECT(Winreset, Reset)

    void doit() override;
};
