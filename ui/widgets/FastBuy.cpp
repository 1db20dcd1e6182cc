#include "ui/widgets/FastBuy.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/scenes/SceneManager.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Character.h"
#include "profile/info/Clothes.h"
#include "ui/character/CharacterButtonListenner.h"
#include "ui/character/CharacterItem.h"
#include "ui/character/ClothItem.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(FastBuy) {
    ENG_FIELD(cost);
    ENG_FIELD(ui);
    ENG_FIELD(el);
    ENG_FIELD(diamond);
    ENG_FIELD(cash);
    ENG_FIELD(c1);
    ENG_FIELD(c2);
    ENG_FIELD(buyType);
    ENG_FIELD(icon);
}

void FastBuy::Awake() { environment = &Corvel::Constant::MyEnvironment::GetInstance(); }

void FastBuy::Open() {
    gameObject()->SetActive(true);
    UiTree::SetActiveRecursively(el.get(), true);
}

// Only the icon of the currency asked shows, so the screen can tell which shop
// tab a refused purchase needs.
void FastBuy::CharacterPrice() {
    const bool coins = ch->char_coin != 0;
    if (eng::GameObject* g = cash.get()) g->SetActive(coins);
    if (eng::GameObject* g = diamond.get()) g->SetActive(!coins);
    if (eng::ui::UILabel* l = cost.get()) l->text = std::to_string(coins ? ch->char_coin : ch->char_diamond) + " for ";
}

void FastBuy::ClothPrice() {
    if (eng::GameObject* g = cash.get()) g->SetActive(true);
    if (eng::GameObject* g = diamond.get()) g->SetActive(false);
    if (eng::ui::UILabel* l = cost.get()) l->text = std::to_string(cl->item_coin) + " for ";
}

void FastBuy::Icon(const std::string& sprite) {
    if (eng::ui::UISprite* i = icon.get()) i->setSpriteName(sprite);
}

void FastBuy::show(CharacterItem* card) {
    if (!card || !card->a) return;
    Open();
    c1 = card;
    buyType = 0;
    ch = card->a;
    CharacterPrice();
    Icon("character_" + std::to_string(card->num));
}

void FastBuy::show(Corvel::Info::Character* record) {
    if (!record) return;
    Open();
    ch = record;
    buyType = 0;
    CharacterPrice();
    Icon("character_" + std::to_string(environment->Character()));
}

void FastBuy::show(ClothItem* card) {
    if (!card || !card->cloth) return;
    Open();
    c2 = card;
    buyType = 1;
    cl = card->cloth;
    ClothPrice();
    Icon("cloth_" + std::to_string(environment->Character()) + "_" + std::to_string(card->num));
}

void FastBuy::show(Corvel::Info::Clothes* record) {
    if (!record) return;
    Open();
    cl = record;
    buyType = 1;
    ClothPrice();
    Icon("cloth_" + std::to_string(environment->Character()) + "_" + std::to_string(environment->Cloth()));
}

bool FastBuy::buy() {
    if (buyType == 1) return cl && environment->buyCloth(*cl);
    return ch && environment->buyCharacter(*ch);
}

void FastBuy::dress() {
    CharacterButtonListenner* page = ui.get();
    if (!page) return;
    if (CharacterItem* c = c1.get()) page->chooseCharacter(c);
    if (ClothItem* c = c2.get()) page->chooseCloth(c);
}

void FastBuy::close() {
    UiTree::SetActiveRecursively(gameObject(), false);
    if (!c1 && !c2) {
        // Opened by "next": go on into play, with what was declined replaced.
        if (!ch && !cl) return;
        if (buyType == 1) {
            if (cl && cl->have == 0) environment->setCloth(1);
        } else if (ch && ch->have == 0) {
            environment->setCharacter(1);
            Corvel::Info::Clothes* worn = environment->getCloth(1, environment->Cloth());
            if (worn && worn->have == 0) environment->setCloth(1);
        }
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams(
            "Loading", eng::Json{{"Scene", CharacterButtonListenner::PlayScene()}});
        eng::SceneManager::LoadScene("Loading");
    }
    c1 = nullptr;
    c2 = nullptr;
}
