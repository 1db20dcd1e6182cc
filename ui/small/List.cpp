/*
 * Registers the component, which has no fields of its own.
 */
#include "ui/small/List.h"

ENG_REGISTER(List) {}
