/*
 * Registers the marker component with the engine, with no fields exposed.
 */
#include "level/effects/EffectWithObstacle.h"

ENG_REGISTER(EffectWithObstacle) {}
