#pragma once
// The on-screen text that Dev::LogGUI shows, held on the scene object "_Dev": each
// frame it hands its lines to the renderer's 2D layer, top left, in white. Headless
// and without a render module it only keeps the text.
#include <string>

#include "engine/Component.h"

namespace Qv::Devs {

class DevText : public eng::Component {
    ENG_OBJECT(DevText, eng::Component)

    std::string text;
    float pixelHeight = 20;  // screen pixels per line

    void LateUpdate() override;
};

}  // namespace Qv::Devs
