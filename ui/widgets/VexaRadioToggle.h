#pragma once
// A settings switch: it flips one stored setting by `type` (0 sound, 1 mirrored
// touch halves, 2 notifications, 3 the replay after a death) and labels itself
// "ON" in green or "OFF" in red. The page passes its clicks on.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class VexaRadioToggle : public eng::Component {
    ENG_OBJECT(VexaRadioToggle, eng::Component)

    eng::Ref<eng::ui::UILabel> text;
    // The switch's `type` (named so because every engine object has type()).
    int switchType = 0;
    bool on = false;
    Corvel::Constant::MyEnvironment* environment = nullptr;

    void Awake() override;
    void Click();

private:
    void Display();
};
