/*
 * Saves the swing's direction with the poses; without a swing, only poses are restored.
 */
#include "level/obstacles/So_BallReset.h"

#include "level/obstacles/SO_Ball.h"

ENG_REGISTER(So_BallReset) {
    ENG_FIELD(b);
    ENG_FIELD(zuo);
}

void So_BallReset::Start() {
    b = FindObstacle<SO_Ball>();
    if (b) zuo = b->zuo;
    Capture();
}

void So_BallReset::doit() {
    Reset::doit();
    if (b) b->zuo = zuo;
}
