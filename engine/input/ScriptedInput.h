#pragma once
// Input from a test or the headless harness: the same events the SDL pump makes,
// given in pixels (y up) with the finger index named. Events go in at once or at
// a time on the unscaled clock; the input module feeds the timed ones at the start
// of each frame.
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

class InputState;

class ScriptedInput {
public:
    explicit ScriptedInput(InputState& state) : state_(&state) {}

    void TouchDown(int finger, Vector2 position);
    void TouchMove(int finger, Vector2 position);
    void TouchUp(int finger, Vector2 position);
    void TouchCancel(int finger);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Down and up: down for one frame, up the next.
    void PressKey(KeyCode key);
    // The phone's back key.
    void Back() { PressKey(KeyCode::Escape); }
    // Text as the on-screen keyboard would receive it.
    void TypeText(const std::string& utf8);

    // The event goes in at the first frame whose unscaled time reaches `seconds`.
    void At(float seconds, InputEvent e);
    void Feed(double now);
    size_t scheduledCount() const { return timed_.size(); }

    static InputEvent FingerEvent(InputEvent::Kind kind, int finger, Vector2 position);
    // Whose pointers the Touch calls stand in for: the script's own (the default),
    // or a touch screen's or the mouse's, as the game tells them apart.
    void setSource(PointerSource source) { source_ = source; }

private:
    void Pointer(InputEvent::Kind kind, int finger, Vector2 position);

    struct Timed {
        double at;
        InputEvent e;
    };
    InputState* state_;
    PointerSource source_ = PointerSource::Script;
    std::vector<Timed> timed_;  // in time order; equal times keep their order
};

}  // namespace eng
