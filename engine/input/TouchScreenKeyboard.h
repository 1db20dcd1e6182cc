#pragma once
// The on-screen keyboard. On a desktop it is a stand-in: while it is open, text
// typed on the real keyboard goes into it (Backspace deletes, Return finishes,
// Escape cancels); scripts type into it the same way. Opened through the input
// state, which keeps one open at a time.
#include <memory>
#include <string>

namespace eng {

enum class TouchScreenKeyboardType {
    Default,
    NamePhonePad,  // letters for a name, or digits
    PhonePad,      // digits and + * # only
};

class TouchScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled };

    TouchScreenKeyboard(std::string text, TouchScreenKeyboardType type) : text_(std::move(text)), type_(type) {}

    // Through the current engine's input (or the fallback state without one).
    static std::shared_ptr<TouchScreenKeyboard> Open(const std::string& text,
                                                     TouchScreenKeyboardType type = TouchScreenKeyboardType::Default);

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    TouchScreenKeyboardType type() const { return type_; }
    Status status() const { return status_; }
    bool active() const { return status_ == Status::Visible; }

    // Typed UTF-8 text, kept only as far as the keyboard's kind allows.
    void Type(const std::string& utf8);
    // Removes the last character (a whole UTF-8 sequence).
    void Backspace();
    void Submit() { status_ = Status::Done; }
    void Cancel() { status_ = Status::Canceled; }

private:
    std::string text_;
    TouchScreenKeyboardType type_;
    Status status_ = Status::Visible;
};

}  // namespace eng
