/*
 * Registers the joint marker with the engine, with no fields listed.
 */
#include "rigging/QvCharacterJoint.h"

ENG_REGISTER(QvCharacterJoint) {}
