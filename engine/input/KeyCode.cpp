/*
 * Turns key codes into the lower-case names used in binding tables, and names back into codes.
 * Letters, digits and function keys are computed from their place in the enum, the others come
 * from a table. The reverse lookup runs the forward one over each code, so the two directions
 * cannot disagree.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace eng {

namespace {

struct Named {
    KeyCode key;
    const char* name;
};

constexpr Named kNamed[] = {
    {KeyCode::Space, "space"},
    {KeyCode::Return, "return"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Tab, "tab"},
    {KeyCode::Delete, "delete"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::LeftShift, "left shift"},
    {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftControl, "left ctrl"},
    {KeyCode::RightControl, "right ctrl"},
    {KeyCode::LeftAlt, "left alt"},
    {KeyCode::RightAlt, "right alt"},
    {KeyCode::Mouse1, "mouse 1"},
};

}  // namespace

std::string KeyCodeName(KeyCode key) {
    int k = static_cast<int>(key);
    // Needs A to Z to stay consecutive in the enum: C is two past A, so it gives 'a' + 2, "c".
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return std::string(1, static_cast<char>('a' + (k - static_cast<int>(KeyCode::A))));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
    // F10 is nine past F1, and 9 + 1 gives "f10".
    if (key >= KeyCode::F1 && key <= KeyCode::F12) {
        std::string name = "f";
        name += std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
        return name;
    }
    for (const Named& n : kNamed)
        if (n.key == key) return n.name;
    return "none";
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts at 1 to skip None, so "none" finds nothing. A new key left out of kNamed would be
    // named "none" and match it.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        if (KeyCodeName(static_cast<KeyCode>(k)) == name) return static_cast<KeyCode>(k);
    return std::nullopt;
}

}  // namespace eng
