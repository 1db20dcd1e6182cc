#pragma once
// Where Dev's on-screen text and debug lines go: the seam between the framework and
// the engine's drawing. The drawing module (or the game at start-up) names its text
// component and its line drawing here; until then the text is kept on a DevText and
// lines are dropped.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Qv::Devs {

class DevDrawing {
public:
    struct ScreenText {
        // The component type added to "_Dev".
        const eng::TypeInfo* type = nullptr;
        // Puts the text on such a component.
        std::function<void(eng::Component&, const std::string&)> setText;
    };
    // An empty binding restores DevText.
    static void SetScreenText(ScreenText binding);
    static const ScreenText& screenText();

    // World-space line for the current frame.
    using LineSink = std::function<void(const eng::Vector3& start, const eng::Vector3& end, const eng::Color& color)>;
    static void SetLineSink(LineSink sink);
    static const LineSink& lineSink();
};

}  // namespace Qv::Devs
