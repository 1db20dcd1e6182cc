/*
 * Copies the swing's direction at Start and writes it back once the base reset has run.
 */
#include "level/obstacles/SwingBoardReset.h"

#include "level/obstacles/SwingBoard.h"

ENG_REGISTER(SwingBoardReset) {
    ENG_FIELD(b);
    ENG_FIELD(zuo);
}

void SwingBoardReset::Start() {
    b = FindObstacle<SwingBoard>();
    if (b) zuo = b->zuo;
    Capture();
}

void SwingBoardReset::doit() {
    Reset::doit();
    if (b) b->zuo = zuo;
}
