#pragma once
// One character card of the character screen (its name ends in the character
// number 1 to 4): the frame chosen or not, the price with its currency icon, the
// owned mark, the portrait and the name. It shows its model when its character is
// the chosen one, and follows purchases through the profile's onBuy. A card
// without a model is inert.
#include "engine/Component.h"
#include "engine/ui/UILabel.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Character;
}

class CharacterItem : public eng::Component {
    ENG_OBJECT(CharacterItem, eng::Component)

    eng::Ref<eng::GameObject> character;  // the model
    int num = 0;
    eng::Ref<eng::GameObject> unchoosed;
    eng::Ref<eng::GameObject> choosed;
    eng::Ref<eng::GameObject> buy;
    eng::Ref<eng::GameObject> diamond;
    eng::Ref<eng::GameObject> cash;
    eng::Ref<eng::GameObject> have;
    eng::Ref<eng::GameObject> display;
    eng::Ref<eng::ui::UILabel> id;
    eng::Ref<eng::ui::UILabel> cost;
    Corvel::Info::Character* a = nullptr;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    bool havefind = false;
    bool awake = false;

    // Runs once; InitMans may call it before the card's own creation step.
    void init();
    void refresh();
    void show();
    void Choose();
    void Unchoose();
    bool buyCharacter();

    void Awake() override;
    void OnDestroy() override;

private:
    bool soldForCoins() const;
};
