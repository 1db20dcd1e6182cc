#include "level/obstacles/ConveyerBelt.h"

ENG_REGISTER(ConveyerBelt) {
    ENG_FIELD(speed);
}
