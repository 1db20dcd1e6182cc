#pragma once
// Keeps a physics-driven swing from tipping over: past a tilt of about 60 degrees
// about x it is turned back toward upright about the pivot at 110 degrees per
// second. Not registered with the replay, so it also acts during replays.
#include "engine/Component.h"
#include "engine/GameObject.h"

class SwingScript : public eng::Component {
    ENG_OBJECT(SwingScript, eng::Component)

    eng::Ref<eng::GameObject> p;  // the pivot

    void Update() override;
};
