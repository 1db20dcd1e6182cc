/*
 * Ties the component's enabled state to its place in the current InputModule's list, through which
 * its recognizer gets each frame's touches. Without a current module every step here does nothing.
 */
#include "engine/input/FingerGestures.h"

#include "engine/input/InputModule.h"

namespace eng {

ENG_REGISTER(FingerGestures) {}

FingerGestures* FingerGestures::Instance() {
    InputModule* m = InputModule::Current();
    return m ? m->firstGestures() : nullptr;
}

void FingerGestures::OnEnable() {
    if (InputModule* m = InputModule::Current()) m->Add(this);
}

void FingerGestures::OnDisable() {
    if (InputModule* m = InputModule::Current()) m->Remove(this);
}

FingerGestures::~FingerGestures() {
    if (InputModule* m = InputModule::Current()) m->Remove(this);
}

}  // namespace eng
