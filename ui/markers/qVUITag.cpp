/*
 * Registers qVUITag with the engine, with editable as its field.
 */
#include "ui/markers/qVUITag.h"

ENG_REGISTER(qVUITag) { ENG_FIELD(editable); }
