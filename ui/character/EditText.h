#pragma once
// A name field: opens the on-screen keyboard with its label's text and, after
// every frame, writes back what is typed, cut to its first 20 characters and then
// kept to ASCII letters and digits.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/UILabel.h"

class EditText : public eng::Component {
    ENG_OBJECT(EditText, eng::Component)

    std::shared_ptr<eng::ui::OnScreenKeyboard> nameKey;
    eng::Ref<eng::ui::UILabel> nameText;

    static std::string Name(const std::string& s);

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override {}
};
