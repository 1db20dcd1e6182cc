#pragma once
// One coin pack of the shop, bought with diamonds.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Coin;
}

class VexaCoinItem : public eng::Component {
    ENG_OBJECT(VexaCoinItem, eng::Component)

    int num = 0;  // pack 1 to 6; 0 takes the last character of the object's name
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<eng::ui::UILabel> text_num;
    eng::Ref<eng::ui::UILabel> text_cost;
    Corvel::Info::Coin* t = nullptr;

    void Start() override;
    // False when the diamonds do not cover the pack.
    bool buy();
};
