#pragma once
// The booster description box.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Info {
class Item;
}

class ItemInformation : public eng::Component {
    ENG_OBJECT(ItemInformation, eng::Component)

    eng::Ref<eng::ui::UILabel> information;
    eng::Ref<eng::ui::UILabel> name;
    eng::Ref<eng::ui::UISprite> icon;

    // Fills the box from the record and opens it.
    void show(const Corvel::Info::Item* item);
};
