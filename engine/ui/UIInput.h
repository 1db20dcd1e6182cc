#pragma once
// A text field: selecting it (a press) opens the on-screen keyboard with its
// value; while the keyboard is open the typed text, filtered by `validation` and
// cut at characterLimit, becomes the value and shows in the label (defaultText
// while empty). Return submits (onSubmit); the field then lets go of the keyboard.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/UIEventReceiver.h"

namespace eng::ui {

class UILabel;

class UIInput : public Component, public UIEventReceiver {
    ENG_OBJECT(UIInput, Component)

    enum class Validation { None, Integer, Float, Alphanumeric, Username, Name };

    Ref<UILabel> label;
    std::string defaultText;
    int characterLimit = 0;  // 0: none
    KeyboardType keyboardType = KeyboardType::Default;
    Validation validation = Validation::None;
    Delegate<> onChange;
    Delegate<> onSubmit;

    const std::string& value() const { return value_; }
    void setValue(const std::string& v);
    bool isSelected() const { return keyboard_ != nullptr; }
    // What `validation` and characterLimit leave of a text.
    std::string Validate(const std::string& text) const;

    void Start() override;
    void OnSelect(bool selected) override;
    void Update() override;

private:
    void UpdateLabel();
    std::string value_;
    std::shared_ptr<OnScreenKeyboard> keyboard_;
};

}  // namespace eng::ui
