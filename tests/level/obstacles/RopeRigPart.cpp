/*
 * Registers the part's one field, a reference to the rig's object.
 */
#include "tests/level/obstacles/RopeRigPart.h"

ENG_REGISTER(RopeRigPart) {
    ENG_FIELD(car);
}
