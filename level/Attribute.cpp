/*
 * Exposes the platform piece's length and its two boundary platforms as named component fields.
 */
#include "level/Attribute.h"

ENG_REGISTER(Attribute) {
    ENG_FIELD(Length);
    ENG_FIELD(start);
    ENG_FIELD(end);
}
