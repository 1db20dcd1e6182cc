/*
 * Saves the platform's motion values beside the pose snapshot and writes both back; set must have
 * found a movedimian, or doit restores the pose alone.
 */
#include "level/obstacles/MovePlatformReset.h"

#include "engine/GameObject.h"
#include "level/obstacles/movedimian.h"

ENG_REGISTER(MovePlatformReset) {
    ENG_FIELD(m);
    ENG_FIELD(speed);
    ENG_FIELD(wt);
    ENG_FIELD(xx);
}

void MovePlatformReset::set() {
    m = gameObject()->GetComponent<movedimian>();
    if (m) {
        speed = m->speed;
        wt = m->wt;
        xx = m->tt;
    }
    Capture();
}

void MovePlatformReset::doit() {
    Reset::doit();
    if (!m) return;
    m->tt = xx;
    m->wt = wt;
    m->speed = speed;
}
