/*
 * Registers the sample screen without any fields of its own.
 */
#include "ui/older/Test.h"

ENG_REGISTER(Test) {}
