#pragma once
// The snapshot of a falling group: the restore also makes every captured body
// kinematic again, so fallen pieces hang where they were.
#include "level/obstacles/Reset.h"

class FloatPlatformReset : public Reset {
    ENG_OBJECT(FloatPlatformReset, Reset)

    void doit() override;
};
