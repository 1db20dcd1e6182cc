#pragma once
// The snapshot of a swing (SwingBoard on its object or below): also puts back the
// swing's direction, which with the transform fully restarts the swing.
#include "level/obstacles/Reset.h"

class SwingBoard;

class SwingBoardReset : public Reset {
    ENG_OBJECT(SwingBoardReset, Reset)

    eng::Ref<SwingBoard> b;
    bool zuo = false;

    void Start() override;
    void doit() override;
};
