/*
 * Builds the default key table and finds entries by exact, case-sensitive name with a linear
 * search; if a name occurs twice, the first entry wins.
 */
#include "engine/input/InputBindings.h"

namespace eng {

InputBindings InputBindings::Defaults() {
    InputBindings b;
    b.buttons = {
        {"Jump", {KeyCode::Space}},
        {"Crouch", {KeyCode::LeftControl, KeyCode::C}},
        {"Next", {KeyCode::N}},
    };
    b.axes = {
        {.name = "Horizontal",
         .negative = {KeyCode::LeftArrow, KeyCode::A},
         .positive = {KeyCode::RightArrow, KeyCode::D}},
        {.name = "Vertical", .negative = {KeyCode::DownArrow, KeyCode::S}, .positive = {KeyCode::UpArrow, KeyCode::W}},
    };
    return b;
}

// The result points into the buttons vector, so it is valid only until that vector is changed or
// the bindings go away. Null means no such name.
const ButtonBinding* InputBindings::FindButton(const std::string& name) const {
    for (const auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

const AxisBinding* InputBindings::FindAxis(const std::string& name) const {
    for (const auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace eng
