#pragma once
// What game code asks: the current engine's input state (an idle one when no
// input module is installed).
#include <string>

#include "engine/input/InputState.h"

namespace eng {

class Input {
public:
    static InputState& state();

    static bool GetKey(KeyCode k) { return state().GetKey(k); }
    static bool GetKeyDown(KeyCode k) { return state().GetKeyDown(k); }
    static bool GetKeyUp(KeyCode k) { return state().GetKeyUp(k); }
    static bool anyKey() { return state().anyKey(); }
    static bool anyKeyDown() { return state().anyKeyDown(); }
    static bool GetButton(const std::string& name) { return state().GetButton(name); }
    static bool GetButtonDown(const std::string& name) { return state().GetButtonDown(name); }
    static bool GetButtonUp(const std::string& name) { return state().GetButtonUp(name); }
    static float GetAxis(const std::string& name) { return state().GetAxis(name); }
    static float GetAxisRaw(const std::string& name) { return state().GetAxisRaw(name); }
    static int touchCount() { return state().touchCount(); }
    static const Touch& GetTouch(int index) { return state().GetTouch(index); }
    // The live touch of a finger index, or null when that finger is not on the screen.
    static const Touch* FindTouch(int fingerId) { return state().FindTouch(fingerId); }
    static Vector2 mousePosition() { return state().mousePosition(); }
    static bool touchScreen() { return state().touchScreen(); }
    static const std::string& inputString() { return state().inputString(); }
};

}  // namespace eng
