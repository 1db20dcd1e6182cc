#pragma once
#include <string>

namespace eng {

struct WindowDesc {
    std::string title = "Tumble Dash";
    int width = 1280;   // pixels
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // off-screen drawing (tests, screenshots) still needs a context
};

}  // namespace eng
