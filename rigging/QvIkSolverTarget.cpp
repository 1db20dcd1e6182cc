/*
 * Registers the solver target component with the engine, without any fields.
 */
#include "rigging/QvIkSolverTarget.h"

ENG_REGISTER(QvIkSolverTarget) {}
