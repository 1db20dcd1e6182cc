/*
 * Registers the IK item marker with the engine, with no fields listed.
 */
#include "rigging/QvIkItem.h"

ENG_REGISTER(QvIkItem) {}
