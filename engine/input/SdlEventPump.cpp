/*
 * Reads SDL events until the queue is empty and queues the matching input events on an InputState.
 * Pump shows each event to the raw hook and then passes it to Translate, which picks the case by
 * event type, using MapKey for keys and ToScreen for mouse positions. Resize and quit requests go
 * to their hooks, or to the Screen and the current engine when no hook is set. Losing focus
 * releases everything held.
 */
#include "engine/input/SdlEventPump.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/input/InputState.h"

namespace eng {

namespace {
constexpr int64_t kMousePointer = 0;
}

SdlEventPump::SdlEventPump() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) Log::error("input", std::string("no SDL events: ") + SDL_GetError());
}

SdlEventPump::~SdlEventPump() {
    // SDL counts the starts of a subsystem, so events stay up while another holder still has them.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlEventPump::Pump(InputState& state) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The hook only watches: the event is translated whatever the hook did with it.
        if (hooks_.raw) hooks_.raw(e);
        Translate(e, state);
    }
}

void SdlEventPump::SetTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Scales because the window's size and the screen's pixel size can differ. With a 400x300 window
// on an 800x600 screen, (100, 50) becomes x = 200 and y = 600 - 100 = 500.
glm::vec2 SdlEventPump::ToScreen(Uint32 windowId, int x, int y) {
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // An unknown window or one with a zero side keeps the scale at 1, which also avoids
        // dividing by zero.
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// Works from SDL keycodes, which follow the keyboard layout, not from the key's physical place. A
// key without a counterpart gives nullopt.
std::optional<KeyCode> SdlEventPump::MapKey(SDL_Keycode k) {
    // Both enums list letters in the same unbroken order, so the offset carries over: SDLK_c is 2
    // past SDLK_a and gives C. Digits and function keys work alike.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        // The keypad's Enter shares Return's code, so the game cannot tell the two apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return std::nullopt;
    }
}

void SdlEventPump::Translate(const SDL_Event& e, InputState& state) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key keeps sending SDL_KEYDOWN; dropping the repeats leaves one down event for
            // each press.
            if (e.key.repeat) return;
            if (auto k = MapKey(e.key.keysym.sym)) state.Queue(InputEvent::Key(e.type == SDL_KEYDOWN, *k));
            return;
        case SDL_TEXTINPUT:
            // Text arrives separately from key events, so while text input is on one key press can
            // queue both a Key and a Typed event.
            state.Queue(InputEvent::Typed(e.text.text));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; they are taken as touches only.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // The right button goes in as a key, so its event carries no position and takes up no
            // finger.
            if (e.button.button == SDL_BUTTON_RIGHT) {
                state.Queue(InputEvent::Key(e.type == SDL_MOUSEBUTTONDOWN, KeyCode::Mouse1));
                return;
            }
            // The middle and extra buttons are dropped.
            if (e.button.button != SDL_BUTTON_LEFT) return;
            state.Queue(InputEvent::Pointer(e.type == SDL_MOUSEBUTTONDOWN ? K::TouchDown : K::TouchUp,
                                            PointerSource::Mouse, kMousePointer,
                                            ToScreen(e.button.windowID, e.button.x, e.button.y), 0));
            return;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            glm::vec2 p = ToScreen(e.motion.windowID, e.motion.x, e.motion.y);
            // Sent for each motion, button or not, and without a finger index; the TouchMove below
            // follows only while the left button is held, which makes it a drag.
            state.Queue(InputEvent::Pointer(K::MouseMove, PointerSource::Mouse, kMousePointer, p));
            if (e.motion.state & SDL_BUTTON_LMASK)
                state.Queue(InputEvent::Pointer(K::TouchMove, PointerSource::Mouse, kMousePointer, p, 0));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            K kind = e.type == SDL_FINGERDOWN ? K::TouchDown : e.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
            // SDL gives finger positions as fractions of the window with y down, so ToScreen is
            // not used. On an 800x600 screen (0.25, 0.1) becomes (200, 540).
            glm::vec2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                        (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
            // SDL's finger id can be any 64-bit number, so it is passed as the pointer's id and no
            // finger index is named.
            state.Queue(InputEvent::Pointer(kind, PointerSource::Screen, static_cast<int64_t>(e.tfinger.fingerId), p));
            return;
        }
        case SDL_WINDOWEVENT:
            // SDL sends this for size changes made by the program as well as by the user. A hook
            // replaces the default, so Screen::setSize is then not called here.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (hooks_.resized)
                    hooks_.resized(e.window.data1, e.window.data2);
                else
                    Screen::setSize(e.window.data1, e.window.data2);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                state.ReleaseAll();  // keys and fingers let go while away are never reported
            }
            return;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // A hook takes the place of the engine's quit request; with neither a hook nor a
            // current engine the event has no effect.
            if (hooks_.quit)
                hooks_.quit();
            else if (Engine::HasCurrent())
                Engine::Current().RequestQuit();
            return;
        default:
            return;
    }
}

}  // namespace eng
