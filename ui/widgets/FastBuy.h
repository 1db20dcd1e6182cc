#pragma once
// The quick-buy dialog: it sells the character or cloth the player picked. Opened
// from a card, closing only hides it; opened by the character screen's "next"
// button, closing goes on into the level, spending one energy point, with a
// declined character or cloth replaced by the first one.
//
// The character screen's page and cards belong to that screen: the dialog keeps
// the card that asked as a plain component and dresses the runner through
// FastBuyDresser, which the screen's page implements.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Character;
class Clothes;
}  // namespace Corvel::Info

// What the dialog asks of the character screen's page after a purchase from a card.
class FastBuyDresser {
public:
    virtual ~FastBuyDresser() = default;
    virtual void chooseCharacterCard(eng::Component* card) = 0;
    virtual void chooseClothCard(eng::Component* card) = 0;
};

class FastBuy : public eng::Component {
    ENG_OBJECT(FastBuy, eng::Component)

    eng::Ref<eng::ui::UILabel> cost;
    eng::Ref<eng::Component> ui;  // the character screen's page, a FastBuyDresser
    eng::Ref<eng::GameObject> el;
    eng::Ref<eng::GameObject> diamond;
    eng::Ref<eng::GameObject> cash;
    Corvel::Info::Character* ch = nullptr;
    Corvel::Info::Clothes* cl = nullptr;
    eng::Ref<eng::Component> c1;  // the character card that asked, or none
    eng::Ref<eng::Component> c2;  // the cloth card that asked, or none
    // The dialog's `type` (named so because every engine object has type()).
    int saleType = 0;                 // 0 a character, 1 a cloth
    eng::Ref<eng::ui::UISprite> icon;
    Corvel::Constant::MyEnvironment* environment = nullptr;

    void Awake() override;
    // From a card: the card, its record and its number.
    void show(eng::Component* card, Corvel::Info::Character* record, int cardNumber);
    void show(eng::Component* card, Corvel::Info::Clothes* record, int cardNumber);
    // From "next": the chosen character or cloth.
    void show(Corvel::Info::Character* record);
    void show(Corvel::Info::Clothes* record);
    // False when the profile cannot pay both prices.
    bool buy();
    void dress();
    // Hidden and the card forgotten, going nowhere (the shop is opened over it).
    void hide();
    void close();

private:
    void Open();
    void CharacterPrice();
    void ClothPrice();
};
