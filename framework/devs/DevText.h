#pragma once
// The text that Dev::LogGUI shows, held on the scene object "_Dev". It stands for the
// engine's on-screen text component until the drawing module names its own through
// DevDrawing::SetScreenText.
#include <string>

#include "engine/Component.h"

namespace Qv::Devs {

class DevText : public eng::Component {
    ENG_OBJECT(DevText, eng::Component)

    std::string text;
};

}  // namespace Qv::Devs
