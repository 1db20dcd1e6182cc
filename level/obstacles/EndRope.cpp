#include "level/obstacles/EndRope.h"

ENG_REGISTER(EndRope) {
    ENG_FIELD(justrope);
    ENG_FIELD(time);
}
