#pragma once
// One thing that happened to the keyboard, mouse or screen, as the SDL event pump
// or a test script reports it. The input state takes them in at the start of a
// frame.
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/input/KeyCode.h"

namespace eng {

enum class PointerSource { Screen, Mouse, Script };

struct InputEvent {
    enum class Kind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, Text };

    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    // Touches: who reports the pointer and its id there; the finger index wanted
    // (the mouse and scripts name one; -1 takes the lowest free).
    PointerSource source = PointerSource::Screen;
    int64_t pointer = 0;
    int finger = -1;
    Vector2 position{0};  // pixels, y up
    std::string text;     // UTF-8, for Text

    static InputEvent Key(bool down, KeyCode k) { return {.kind = down ? Kind::KeyDown : Kind::KeyUp, .key = k}; }
    static InputEvent Pointer(Kind kind, PointerSource source, int64_t pointer, Vector2 position, int finger = -1) {
        return {.kind = kind, .source = source, .pointer = pointer, .finger = finger, .position = position};
    }
    static InputEvent Typed(std::string utf8) { return {.kind = Kind::Text, .text = std::move(utf8)}; }
};

}  // namespace eng
