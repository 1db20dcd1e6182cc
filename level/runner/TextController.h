#pragma once
// The tutorial level's prompts, on the level controller's object. The level
// controller opens the first prompt at the start of play; the prompts and their
// closing conditions belong to the tutorial task.
#include "engine/Component.h"

class TextController : public eng::Component {
    ENG_OBJECT(TextController, eng::Component)

    int num = -1;  // the step shown, -1 when none

    void ShowGesture(int step) { num = step; }
};
