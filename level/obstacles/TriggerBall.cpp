/*
 * Registers the marker type with the engine, with no fields listed.
 */
#include "level/obstacles/TriggerBall.h"

ENG_REGISTER(TriggerBall) {}
