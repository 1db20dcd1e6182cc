#pragma once
// The level unlock dialog: offers the level of the tile it was last shown for at
// its diamond price; a purchase redraws that tile.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}
class VexaLvItem;

class VexaBuySceneDialog : public eng::Component {
    ENG_OBJECT(VexaBuySceneDialog, eng::Component)

    eng::Ref<eng::ui::UILabel> cost;
    eng::Ref<eng::ui::UILabel> unlock;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<VexaLvItem> l;

    void show(VexaLvItem* tile);
    // False, with nothing taken, when the diamonds do not cover the price (or no
    // tile was offered).
    bool buy();

    void Awake() override;
};
