/*
 * Registers the marker component with the engine, listing no fields.
 */
#include "rigging/EnhanceCharacterJoint.h"

ENG_REGISTER(EnhanceCharacterJoint) {}
