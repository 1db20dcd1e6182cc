/*
 * Registers the component type with no fields or methods listed.
 */
#include "level/obstacles/StandPlatform.h"

ENG_REGISTER(StandPlatform) {}
