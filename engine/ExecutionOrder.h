#pragma once
// A component type's place in the after-frame walk (LateUpdate), where followers
// (ragdolls, cameras) read what leaders (platforms, runners) did this frame: lower
// orders run first, components of one order in the order they woke. Without this
// annotation a type has order 0; derived types inherit their base's. FixedUpdate
// and Update keep the waking order. Given once, at registration:
//
//     ENG_REGISTER(Mover) { ENG_ANNOTATE(eng::ExecutionOrder{-100}); }
//
// The order is a property of the type rather than of each object so that a game
// can write its whole order down in one table (the alternative, the order in
// which objects happen to be built, changes with every scene and template).
#include "engine/TypeRegistry.h"

namespace eng {

class ExecutionOrder : public Annotation {
public:
    explicit ExecutionOrder(int o) : order(o) {}
    int order = 0;
};

}  // namespace eng
