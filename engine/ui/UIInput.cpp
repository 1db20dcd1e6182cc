/*
 * Keeps value_ equal to the filtered text of the open keyboard. OnSelect opens or drops the
 * keyboard, Update polls it and feeds setValue, and setValue runs Validate, refreshes the label
 * and reports changes. A non-null keyboard_ is the sign that the field is being edited.
 */
#include "engine/ui/UIInput.h"

#include <cctype>

#include "engine/GameObject.h"
#include "engine/ui/UILabel.h"

namespace eng::ui {

ENG_REGISTER(eng::ui::UIInput) {
    ENG_FIELD(label);
    ENG_FIELD(defaultText);
    ENG_FIELD(characterLimit);
    ENG_FIELD(keyboardType);
    ENG_FIELD(validation);
}

// Rules look at what has been kept so far, not at the input position: as Integer "a-5" gives "-5"
// and "1-2" gives "12"; as Float "1.2.3" gives "1.23".
std::string UIInput::Validate(const std::string& text) const {
    std::string out;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        bool keep = true;
        switch (validation) {
            case Validation::None: break;
            case Validation::Integer: keep = std::isdigit(c) || (c == '-' && out.empty()); break;
            case Validation::Float:
                keep = std::isdigit(c) || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos);
                break;
            case Validation::Alphanumeric: keep = std::isalnum(c); break;
            case Validation::Username:
                keep = std::isalnum(c) || c == '_';
                ch = char(std::tolower(c));
                break;
            case Validation::Name: keep = std::isalpha(c) || (c == ' ' && !out.empty() && out.back() != ' '); break;
        }
        if (!keep) continue;
        out += ch;
        if (characterLimit > 0 && int(out.size()) >= characterLimit) break;
    }
    return out;
}

void UIInput::setValue(const std::string& v) {
    std::string valid = Validate(v);
    // Update comes here on each poll, so onChange must fire only when the filtered text really
    // differs.
    if (valid == value_) {
        UpdateLabel();
        return;
    }
    value_ = valid;
    UpdateLabel();
    onChange();
}

void UIInput::UpdateLabel() {
    if (UILabel* l = label.get()) l->text = value_.empty() ? defaultText : value_;
}

void UIInput::Start() {
    if (!label) label = gameObject()->GetComponentInChildren<UILabel>(true);
    UpdateLabel();
}

void UIInput::OnSelect(bool selected) {
    if (selected) {
        keyboard_ = OnScreenKeyboard::Open(value_, keyboardType);
    } else if (keyboard_) {
        keyboard_->Finish(true);
        keyboard_.reset();
    }
}

void UIInput::Update() {
    if (!keyboard_) return;
    // The text is read before isOpen() so that the last typing before closing counts. The keyboard
    // is dropped before onSubmit, so handlers find the field unselected and its value final.
    setValue(keyboard_->text());
    if (keyboard_->isOpen()) return;
    bool submitted = keyboard_->done();
    keyboard_.reset();
    if (submitted) onSubmit();
}

}  // namespace eng::ui
