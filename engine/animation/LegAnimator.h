#pragma once
// The runner's procedural leg animation, as a switch: the game turns it on while
// the runner idles on firm ground and off while it moves or jumps. It adds no
// motion of its own to the clips; its on and off state is what the game drives.
#include "engine/Component.h"

namespace eng {

class LegAnimator : public Component {
    ENG_OBJECT(LegAnimator, Component)
};

}  // namespace eng
