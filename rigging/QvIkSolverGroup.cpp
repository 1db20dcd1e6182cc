/*
 * Registers the solver group marker with the engine, without any fields.
 */
#include "rigging/QvIkSolverGroup.h"

ENG_REGISTER(QvIkSolverGroup) {}
