#pragma once
// Drains SDL's event queue each frame and turns what it finds into input events:
// keys, text, the mouse (its left button as finger 0, its right one as the key
// Mouse1), screen touches. The window
// only hears of resizes and of the request to quit, through the hooks.
#include <SDL.h>

#include <functional>
#include <optional>

#include "engine/Math.h"
#include "engine/input/KeyCode.h"

namespace eng {

class InputState;

struct WindowHooks {
    // New drawable size in pixels. Default: Screen::setSize.
    std::function<void(int width, int height)> resized;
    // The window was closed or the app is ending. Default: the engine is asked to quit.
    std::function<void()> quit;
    // Every event, before it is translated (the window's own handling, shortcuts).
    std::function<void(const SDL_Event&)> raw;
};

class SdlEventPump {
public:
    SdlEventPump();
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    void setHooks(WindowHooks hooks) { hooks_ = std::move(hooks); }
    void Pump(InputState& state);
    void Translate(const SDL_Event& e, InputState& state);
    // Text input on while the on-screen keyboard is open.
    void SetTextInput(bool on);

    static std::optional<KeyCode> MapKey(SDL_Keycode key);

private:
    // Window coordinates (y down) to screen pixels (y up).
    static glm::vec2 ToScreen(Uint32 windowId, int x, int y);
    WindowHooks hooks_;
};

}  // namespace eng
