#pragma once
// The quick-buy dialog of the character screen: it sells the character or cloth a
// card asked for (show with the card) or that the screen's "next" found unowned
// (show with the record). Closing it after "next" goes on into play without
// spending energy, with a declined character or cloth replaced by the first one.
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
class CharacterButtonListenner;
class CharacterItem;
class ClothItem;

class FastBuy : public eng::Component {
    ENG_OBJECT(FastBuy, eng::Component)

    eng::Ref<eng::ui::UILabel> cost;
    eng::Ref<CharacterButtonListenner> ui;
    eng::Ref<eng::GameObject> el;  // the body, shown with the dialog
    eng::Ref<eng::GameObject> diamond;
    eng::Ref<eng::GameObject> cash;
    Corvel::Info::Character* ch = nullptr;
    Corvel::Info::Clothes* cl = nullptr;
    eng::Ref<CharacterItem> c1;
    eng::Ref<ClothItem> c2;
    // The dialog's `type` (named so here and in data because every engine object
    // has type()): 0 a character, 1 a cloth.
    int buyType = 0;
    eng::Ref<eng::ui::UISprite> icon;
    Corvel::Constant::MyEnvironment* environment = nullptr;

    void show(CharacterItem* card);
    void show(Corvel::Info::Character* record);
    void show(ClothItem* card);
    void show(Corvel::Info::Clothes* record);
    // False, with nothing taken, when the balances do not cover both prices.
    bool buy();
    void dress();
    void close();

    void Awake() override;

private:
    void Open();
    void CharacterPrice();
    void ClothPrice();
    void Icon(const std::string& sprite);
};
