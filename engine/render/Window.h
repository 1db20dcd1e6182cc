#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (functions through
// libepoxy). Only the GL backend makes one; headless runs never touch SDL video.
#include <string>

#include "engine/render/WindowDesc.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class Window {
public:
    // Throws std::runtime_error with SDL's reason when no window or context can
    // be made (no display, no GL 3.3).
    explicit Window(const WindowDesc& desc);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool fullscreen() const { return fullscreen_; }
    // Full screen at the desktop's resolution, or back to the window's last size.
    void setFullscreen(bool on);
    void setVsync(bool on);
    void setTitle(const std::string& title);

    // Follows size changes, and F11 toggles full screen; the caller that polls SDL
    // hands every event here.
    void handleEvent(const SDL_Event& e);
    void swap();

private:
    // Pixels drawn into (with a context), else the window's own size.
    void readSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool fullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the size to return to from full screen
};

}  // namespace eng
