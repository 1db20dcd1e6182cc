/*
 * Applies typed text and deletions to the on-screen keyboard, ignoring both once it is submitted
 * or cancelled.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include <cstring>

#include "engine/input/Input.h"
#include "engine/input/InputState.h"

namespace eng {

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(const std::string& text, TouchScreenKeyboardType type) {
    return Input::state().OpenKeyboard(text, type);
}

void TouchScreenKeyboard::Type(const std::string& utf8) {
    if (!active()) return;
    if (type_ != TouchScreenKeyboardType::PhonePad) {
        text_ += utf8;
        return;
    }
    // strchr also matches the string's closing zero, so a zero byte has to be ruled out first.
    for (char c : utf8)
        if ((c >= '0' && c <= '9') || (c != 0 && std::strchr("+*#", c))) text_ += c;
}

// Drops continuation bytes (10xxxxxx), then the lead byte: for C3 A9, first A9 goes, then C3.
void TouchScreenKeyboard::Backspace() {
    if (!active()) return;
    while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
    if (!text_.empty()) text_.pop_back();
}

}  // namespace eng
