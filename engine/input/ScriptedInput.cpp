/*
 * Puts made-up input events into an InputState. The touch, key and text calls queue theirs at
 * once, while At stores an event in a time-sorted list that Feed later drains into the same queue.
 * The state is held by pointer, so it must outlive this object.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/InputState.h"

namespace eng {

// Static, so it has no object's source_ to read: the event is marked Script whatever setSource
// chose.
InputEvent ScriptedInput::FingerEvent(InputEvent::Kind kind, int finger, Vector2 position) {
    return InputEvent::Pointer(kind, PointerSource::Script, finger, position, finger);
}

void ScriptedInput::Pointer(InputEvent::Kind kind, int finger, Vector2 p) {
    // The finger number serves twice, as the pointer's id and as the finger index.
    state_->Queue(InputEvent::Pointer(kind, source_, finger, p, finger));
}

void ScriptedInput::TouchDown(int finger, Vector2 p) {
    Pointer(InputEvent::Kind::TouchDown, finger, p);
}
void ScriptedInput::TouchMove(int finger, Vector2 p) {
    Pointer(InputEvent::Kind::TouchMove, finger, p);
}
void ScriptedInput::TouchUp(int finger, Vector2 p) {
    Pointer(InputEvent::Kind::TouchUp, finger, p);
}
void ScriptedInput::TouchCancel(int finger) {
    Pointer(InputEvent::Kind::TouchCancel, finger, {});
}
void ScriptedInput::KeyDown(KeyCode key) {
    state_->Queue(InputEvent::Key(true, key));
}
void ScriptedInput::KeyUp(KeyCode key) {
    state_->Queue(InputEvent::Key(false, key));
}

void ScriptedInput::PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void ScriptedInput::TypeText(const std::string& utf8) {
    state_->Queue(InputEvent::Typed(utf8));
}

void ScriptedInput::At(float seconds, InputEvent e) {
    // upper_bound lands after equal times, so two events set for 1.0 go out in the order they were
    // added.
    auto it = std::upper_bound(timed_.begin(), timed_.end(), static_cast<double>(seconds),
                               [](double t, const Timed& x) { return t < x.at; });
    timed_.insert(it, Timed{seconds, std::move(e)});
}

void ScriptedInput::Feed(double now) {
    size_t n = 0;
    // A hair of slack: frame times summed in floating point fall just short.
    while (n < timed_.size() && timed_[n].at <= now + 1e-6) state_->Queue(timed_[n++].e);
    // The list is sorted, so the events just sent are its first n and one erase removes them.
    timed_.erase(timed_.begin(), timed_.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace eng
