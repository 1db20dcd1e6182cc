/*
 * Copies the on-screen keyboard's text into a label as a short, filtered name. Start opens the
 * keyboard and LateUpdate repeats the copy each frame.
 */
#include "ui/character/EditText.h"

#include "engine/GameObject.h"

ENG_REGISTER(EditText) {}

namespace {
constexpr size_t kMaxName = 20;
}

std::string EditText::Name(const std::string& s) {
    std::string out;
    // Explicit ranges do not depend on the locale: "Ann Lee-7" becomes "AnnLee7".
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    return out;
}

void EditText::Start() {
    nameText = gameObject()->GetComponent<eng::ui::UILabel>();
    nameKey = eng::ui::OnScreenKeyboard::Open(nameText ? nameText->text : "", eng::ui::KeyboardType::NamePhonePad);
}

void EditText::LateUpdate() {
    eng::ui::UILabel* label = nameText.get();
    // Empty input is skipped, so clearing the keyboard leaves the last name on the label.
    if (!nameKey || !label || nameKey->text().empty()) return;
    std::string t = nameKey->text();
    // Cut first, then filter: a text of 20 with spaces shows fewer.
    if (t.size() >= kMaxName) t.resize(kMaxName);
    label->text = Name(t);
}
