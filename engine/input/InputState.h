#pragma once
// What the keyboard, mouse and screen say during one frame. Events are queued as
// they arrive and taken in by BeginFrame at the start of the frame, so every
// query gives the same answer all frame long.
//
// Nothing is lost between frames: a key or a finger changes at most once per
// frame, and the rest of its events wait for the next one. A key pressed and
// released between two frames is down for one frame and up the next; a tap is a
// touch that begins, then ends a frame later; moves in one frame merge into one.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputBindings.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchScreenKeyboard.h"

namespace eng {

class InputState {
public:
    explicit InputState(InputBindings bindings = InputBindings::Defaults());

    void Queue(InputEvent e);
    // Takes in the queued events; dt (seconds) drives the smoothed axes.
    void BeginFrame(float dt);
    // Lets go of every key and finger (focus lost): ups and cancels are queued.
    void ReleaseAll();

    // ---- keys ----
    bool GetKey(KeyCode k) const { return held_.count(k) != 0; }
    bool GetKeyDown(KeyCode k) const { return down_.count(k) != 0; }
    bool GetKeyUp(KeyCode k) const { return up_.count(k) != 0; }
    bool anyKey() const { return !held_.empty() || !touches_.empty(); }
    // A key or a finger went down this frame.
    bool anyKeyDown() const;

    // ---- named buttons and axes (unknown names log once and read as idle) ----
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    const InputBindings& bindings() const { return bindings_; }

    // ---- touches, in finger order; ended ones stay for the frame they ended in ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;  // index in [0, touchCount)
    const std::vector<Touch>& touches() const { return touches_; }
    // The live touch of that finger, or null.
    const Touch* FindTouch(int fingerId) const;
    Vector2 mousePosition() const { return mouse_; }
    // The last pointer put down came from a touch screen rather than the mouse (a
    // script's pointers change nothing): the game then words its help for fingers,
    // else for keys and mouse.
    bool touchScreen() const { return touchScreen_; }

    // ---- text ----
    // Text typed this frame.
    const std::string& inputString() const { return typed_; }
    // Closes any open keyboard and opens a new one.
    std::shared_ptr<TouchScreenKeyboard> OpenKeyboard(const std::string& text, TouchScreenKeyboardType type);
    TouchScreenKeyboard* keyboard() const { return keyboard_ && keyboard_->active() ? keyboard_.get() : nullptr; }
    // Told when text entry starts and stops (the SDL pump turns SDL text input on and off).
    std::function<void(bool on)> textInputHook;

private:
    struct PointerKey {
        PointerSource source;
        int64_t pointer;
        auto operator<=>(const PointerKey&) const = default;
    };
    struct Active {
        int finger;
        bool changed;  // began, moved or ended this frame
    };

    bool Apply(const InputEvent& e);  // false: wait for the next frame
    bool ApplyKey(const InputEvent& e);
    bool ApplyPointer(const InputEvent& e);
    bool KeyboardTakes(const InputEvent& e);
    int FreeFinger(int wanted) const;
    Touch* TouchOf(int finger);
    void SortTouches();
    void UpdateAxes(float dt);
    float RawAxis(const AxisBinding& a) const;
    void WarnUnknown(const std::string& kind, const std::string& name) const;

    InputBindings bindings_;
    std::vector<InputEvent> queue_;
    std::set<KeyCode> held_, down_, up_, changedKeys_, swallowed_;
    std::vector<Touch> touches_;
    std::map<PointerKey, Active> pointers_;
    std::map<std::string, float> axisValues_;
    Vector2 mouse_{0};
    std::string typed_;
    std::shared_ptr<TouchScreenKeyboard> keyboard_;
    bool textInputOn_ = false;
    bool touchScreen_ = false;
    mutable std::set<std::string> warned_;
};

}  // namespace eng
