#pragma once
// A count that moves on with every change of a transform, of an object's layer and
// of the scene an object belongs to: two equal readings mean that none of these
// changed in between. Transform versions are readings of it (engine/Transform.cpp).
// Main thread only, as scene objects are.
#include <cstdint>

namespace eng::ChangeClock {

uint64_t Now();
// Moves the clock on and returns the new reading.
uint64_t Advance();

}  // namespace eng::ChangeClock
