/*
 * Registers the abstract hook component with the engine, with no fields listed.
 */
#include "framework/orders/AbsOrderSorvane.h"

ENG_REGISTER(AbsOrderSorvane) {}
