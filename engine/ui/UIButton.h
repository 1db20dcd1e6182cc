#pragma once
// A button: colour feedback (UIButtonColor), optional sprite swaps per state, and
// click callbacks that run only while it is enabled.
#include <string>

#include "engine/ui/Delegate.h"
#include "engine/ui/UIButtonColor.h"

namespace eng::ui {

class UIButton : public UIButtonColor {
    ENG_OBJECT(UIButton, UIButtonColor)

    // Sprites of the target's UISprite per state; empty keeps the sprite it has.
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;

    Delegate<> onClick;
    // The button whose onClick is being raised.
    static UIButton* current();

    void OnClick() override;
    void Start() override;

protected:
    void OnStateChanged(State s, bool instant) override;
};

}  // namespace eng::ui
