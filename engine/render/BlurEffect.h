#pragma once
// Blurs what its camera draws: `iterations` passes of four taps each, the taps
// `blurSpread` texels further apart with every pass. Nothing headless.
#include "engine/Component.h"

namespace eng {

class BlurEffect : public Component {
    ENG_OBJECT(BlurEffect, Component)

    int iterations = 3;
    float blurSpread = 0.6f;
};

}  // namespace eng
