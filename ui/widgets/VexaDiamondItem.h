#pragma once
// One diamond pack of the shop, bought with real money through the host; the
// diamonds arrive later with the host's purchase message.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Buck;
}

class VexaDiamondItem : public eng::Component {
    ENG_OBJECT(VexaDiamondItem, eng::Component)

    int num = 0;  // pack 1 to 6, also the host's product number
    Corvel::Constant::MyEnvironment* environment = nullptr;
    Corvel::Info::Buck* t = nullptr;
    eng::Ref<eng::ui::UILabel> text_num;
    eng::Ref<eng::ui::UILabel> text_cost;

    void Start() override;
    // True when the host was asked.
    bool buy();
};
