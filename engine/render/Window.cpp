/*
 * Owns an SDL window and, unless the description turns it off, its OpenGL context. The constructor
 * sets up both, and events passed to handleEvent then keep the cached size and the full-screen
 * state current. The context's presence decides how the size is measured and whether swap and
 * setVsync do anything.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/Log.h"

namespace eng {

Window::Window(const WindowDesc& desc)
    : width_(desc.width),
      height_(desc.height),
      fullscreen_(desc.fullscreen),
      windowedWidth_(desc.width),
      windowedHeight_(desc.height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (desc.opengl ? SDL_WINDOW_OPENGL : 0);
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (desc.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                               desc.height, flags);
    if (!window_) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    if (desc.resizable) SDL_SetWindowMinimumSize(window_, desc.minWidth, desc.minHeight);
    // Without a context, readSize takes the window's own size.
    if (!desc.opengl) {
        readSize();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Take the error text before another SDL call can replace it. The destructor does not run
        // for a constructor that throws, so the window is destroyed here.
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("no OpenGL 3.3 core context: " + why);
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
    // current.
    setVsync(desc.vsync);
    readSize();
    Log::info("render", std::string("GL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// The context goes before the window it was made for.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL video stays up for the process (SDL_Quit at exit ends it): shutting it
    // down and up again between windows can lose the display connection.
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    // The desktop's own mode (no mode switch, so nothing is zoomed); the window's size
    // is kept to come back to, since not every window manager restores it.
    if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    // On failure fullscreen_ keeps its old value, so a later call can try again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warn("render", std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    if (!on && windowedWidth_ > 0 && windowedHeight_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    readSize();
}

void Window::setVsync(bool on) {
    if (!context_) return;
    // Adaptive first, then plain; the frame-rate cap still holds without either.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::handleEvent(const SDL_Event& e) {
    // Key repeats are ignored, or holding F11 would flip the mode back and forth.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        setFullscreen(!fullscreen_);
        return;
    }
    // Size events of other windows are passed over.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_) &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
        readSize();
}

// On a high-DPI display the two sizes differ: a 1280x720 window at scale 2 has 2560x1440 pixels to
// draw into, and the GL viewport needs the latter.
void Window::readSize() {
    if (context_)
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
    else
        SDL_GetWindowSize(window_, &width_, &height_);
}

void Window::swap() {
    if (context_) SDL_GL_SwapWindow(window_);
}

}  // namespace eng
