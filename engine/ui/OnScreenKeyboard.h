#pragma once
// The platform's on-screen keyboard: opened with a starting text and a kind, it
// holds the text being typed until it is done or cancelled. A backend shows the
// real one (a phone's); without one, as in headless runs, the keyboard only holds
// text, which tests and the desktop's typed characters set through setText.
#include <functional>
#include <memory>
#include <string>

namespace eng::ui {

enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress };

class OnScreenKeyboard {
public:
    static std::shared_ptr<OnScreenKeyboard> Open(const std::string& text, KeyboardType type = KeyboardType::Default);
    // The keyboard opened last, while it is open.
    static std::shared_ptr<OnScreenKeyboard> active();

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    KeyboardType type() const { return type_; }
    bool isOpen() const { return open_; }
    bool done() const { return done_; }
    bool wasCanceled() const { return canceled_; }
    // The user pressed return, or dismissed it.
    void Finish(bool canceled = false);

    // A platform hook told of each keyboard that opens.
    static void setBackend(std::function<void(OnScreenKeyboard&)> onOpen);

private:
    std::string text_;
    KeyboardType type_ = KeyboardType::Default;
    bool open_ = true;
    bool done_ = false;
    bool canceled_ = false;
};

}  // namespace eng::ui
