#pragma once
// Keys the game can ask about, by what is printed on them. The back key of a
// phone arrives as Escape.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// clang-format off
enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse1,  // the right mouse button; the left one is finger 0
    Count
};
// clang-format on

// Lower-case names as a binding table writes them: "a", "0", "space", "escape",
// "left", "left ctrl", "f1", "mouse 1".
std::string KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace eng
