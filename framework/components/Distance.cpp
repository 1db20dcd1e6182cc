/*
 * Drives the distance listeners, re-reading the list size before each step.
 */
#include "framework/components/Distance.h"

ENG_REGISTER(Distance) { ENG_FIELD(distanceListeners); }

void Distance::Update() {
    for (size_t i = 0; i < distanceListeners.size(); ++i) distanceListeners[i].Check();
}
