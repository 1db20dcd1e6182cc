#pragma once
// The page listener of the character screen (on "UI_Character"): picks the
// character and its cloth, turns the models by dragging, sells characters, clothes
// and boosters through the quick-buy dialog and the booster rows, and starts play
// with "next": no energy opens the energy shop; an unowned character (first) or
// cloth opens the quick-buy dialog; otherwise one energy point is spent and the
// play scene is loaded through "Loading".
#include "engine/ui/UILabel.h"
#include "ui/route/UIButtonListenner.h"
#include "ui/widgets/FastBuy.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Qv::Scenes {
class SceneManager;
}
class CharacterItem;
class ClothItem;
class ItemInformation;
class VexaItemPage;

class CharacterButtonListenner : public UIButtonListenner, public FastBuyDresser {
    ENG_OBJECT(CharacterButtonListenner, UIButtonListenner)

    Qv::Scenes::SceneManager* scenemanager = nullptr;
    eng::Ref<eng::Transform> characters_list;
    eng::Ref<FastBuy> fastbuy;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    eng::Ref<CharacterItem> current_character;
    int character = 1;
    eng::Ref<eng::GameObject> drag_view;
    eng::Ref<VexaItemPage> item_page;
    eng::Ref<ItemInformation> item_information;

    void Awake() override;
    void Update() override;
    bool ButtonClick(Qv::UI::UIEvent* button) override;

    void ondrag(eng::GameObject* go, eng::Vector2 delta);
    void chooseCharacter(CharacterItem* c);
    void chooseCloth(ClothItem* c);
    void back();

    // The quick-buy dialog dresses the runner after a purchase from a card.
    void chooseCharacterCard(eng::Component* card) override;
    void chooseClothCard(eng::Component* card) override;

    // The play scene for the profile's mode and the device tier.
    static const char* PlayScene();

private:
    void next();
    void OpenShop(class ShopOpen* tab, const char* reason);
};
