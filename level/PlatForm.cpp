/*
 * Registers the chain link, the drop point and both flags as fields.
 */
#include "level/PlatForm.h"

ENG_REGISTER(PlatForm) {
    ENG_FIELD(next);
    ENG_FIELD(dropPoint);
    ENG_FIELD(free);
    ENG_FIELD(isMoving);
}
