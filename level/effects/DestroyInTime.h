#pragma once
// A one-shot object: destroyed on its fifth frame. DelayGoto() is the timed
// variant (after `time` scaled seconds); nothing starts it on its own.
#include "engine/Component.h"
#include "engine/Routine.h"

class DestroyInTime : public eng::Component {
    ENG_OBJECT(DestroyInTime, eng::Component)

    static constexpr int kFrames = 5;

    float time = 0;  // seconds, for DelayGoto
    int count = 0;   // frames seen

    void Update() override;
    eng::Routine DelayGoto();
};
