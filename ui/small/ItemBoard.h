#pragma once
// An empty booster board some scenes carry.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class VexaItem;

class ItemBoard : public eng::Component {
    ENG_OBJECT(ItemBoard, eng::Component)

    eng::Ref<eng::ui::UISprite> s;
    eng::Ref<eng::ui::UILabel> count;

    void change(VexaItem*) {}
};
