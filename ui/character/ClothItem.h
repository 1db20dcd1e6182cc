#pragma once
// One cloth card of the character screen (its name ends in the cloth number 1 to
// 3): it shows that cloth of the chosen character with its coin price, its frame
// marked while the cloth is worn, and its buy button until the cloth is owned.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Character;
class Clothes;
}

class ClothItem : public eng::Component {
    ENG_OBJECT(ClothItem, eng::Component)

    int num = 0;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<eng::ui::UILabel> cost;
    eng::Ref<eng::ui::UILabel> id;
    eng::Ref<eng::GameObject> display;
    eng::Ref<eng::GameObject> buy;
    eng::Ref<eng::GameObject> have;
    eng::Ref<eng::ui::UISprite> board;  // "1" while worn, "2" otherwise
    eng::Ref<eng::ui::UISprite> icon;
    Corvel::Info::Clothes* cloth = nullptr;
    bool havefind = false;

    void refresh(Corvel::Info::Character* ignored);
    void refresh2();
    void choose(Corvel::Info::Clothes* c);
    void choose();
    void show();
    bool buyCloth();
    // Children before the node, by exact name; the last match wins.
    void find(eng::Transform* t);

    void Awake() override;
    void OnDestroy() override;

private:
    void Board(const char* sprite);
    bool subscribed_ = false;
};
