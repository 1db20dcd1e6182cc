#pragma once
// The slot that shows the chosen booster; it blinks with a plus when none is held.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Constant {
class MyEnvironment;
}
class VexaToggle;

class VexaItemPage : public eng::Component {
    ENG_OBJECT(VexaItemPage, eng::Component)

    eng::Ref<eng::ui::UISprite> icon;
    eng::Ref<eng::ui::UILabel> num;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<VexaToggle> t;  // the tab the character screen chooses when the slot is clicked

    void Start() override;
    void refresh();
};
