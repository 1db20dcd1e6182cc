#pragma once
// What a headless harness needs to drive menus: click a widget by its object
// name, read a label, drag across the screen. Clicks go through the same hit
// test and events as real touches, so a widget that is hidden, covered or
// clipped away cannot be clicked; the call then says why in lastError().
// Events are handled at once, between frames.
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace eng::ui {

class UiDriver {
public:
    // Active object of that name (or slash path) with an enabled collider.
    static GameObject* FindClickable(const std::string& name);
    // Screen pixel at the centre of the object's collider, if it has one the UI camera sees.
    static std::optional<Vector2> ScreenPointOf(const GameObject& go);

    // Presses and releases at the object's centre; true when the press landed on it.
    static bool Click(const std::string& name);
    static bool Click(GameObject& go);
    static void ClickAt(Vector2 screen, int touchId = 0);
    static void Press(Vector2 screen, int touchId = 0);
    static void Move(Vector2 screen, int touchId = 0);
    static void Release(Vector2 screen, int touchId = 0);
    // Press at from, `steps` moves to to, release there.
    static void Drag(Vector2 from, Vector2 to, int steps = 10, int touchId = 0);
    static void Scroll(Vector2 screen, float delta);

    // The text of the label on the active object of that name, or nothing.
    static std::optional<std::string> LabelText(const std::string& name);
    // The object of that name is active and its widgets draw with some alpha.
    static bool IsShown(const std::string& name);

    static const std::string& lastError();
};

}  // namespace eng::ui
