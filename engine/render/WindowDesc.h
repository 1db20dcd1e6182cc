#pragma once
#include <string>

namespace eng {

struct WindowDesc {
    std::string title = "Tumble Dash";
    int width = 1280;  // pixels
    int height = 720;
    bool resizable = true;
    // The smallest size a player can drag the window to: the screens are laid out
    // for 800x480 and up.
    int minWidth = 800;
    int minHeight = 480;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // off-screen drawing (tests, screenshots) still needs a context
    // No GL context: the window's own behaviour (size, full screen) under SDL's dummy
    // driver, which has no GL. Nothing can be drawn in it.
    bool opengl = true;
};

}  // namespace eng
