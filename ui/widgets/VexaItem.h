#pragma once
// One booster row: its frame ("board": sprite "3" chosen, "4" not), icon, price,
// count held and name; choosing it makes it the profile's booster, buying adds one.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Item;
}
class ItemList;

class VexaItem : public eng::Component {
    ENG_OBJECT(VexaItem, eng::Component)

    eng::Ref<eng::ui::UISprite> s;
    eng::Ref<eng::ui::UISprite> icon;
    eng::Ref<eng::ui::UILabel> cost;
    eng::Ref<eng::ui::UILabel> count;
    eng::Ref<eng::ui::UILabel> u_name;
    Corvel::Info::Item* item = nullptr;
    int num = 0;  // booster 1 to 4; 0 takes the last character of the object's name
    int cc = 0;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<ItemList> list;

    void Awake() override;
    void OnEnable() override;
    void choose();
    void unchoose();
    // False, with nothing changed, when the profile cannot pay.
    bool buy();

private:
    void Frame(const char* sprite);
};
