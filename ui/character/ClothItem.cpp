/*
 * Shows one cloth slot for whichever character is chosen, so the same card stands for a different
 * record after each character change. Awake finds the parts, loads the record through refresh and
 * subscribes to three profile events: refresh follows the character, choose follows the worn cloth
 * and refresh2 follows purchases. The record in cloth must be current before the frame or the
 * ownership marks are decided from it.
 */
#include "ui/character/ClothItem.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Clothes.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(ClothItem) {
    ENG_FIELD(num);
    ENG_FIELD(havefind);
}

void ClothItem::Awake() {
    // Shares havefind with show(), so the tree is walked once between them.
    if (!havefind) find(transform());
    havefind = true;
    num = UiNames::LastDigits(gameObject()->name(), 1);
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    environment->onCharacterChange.add(this, &ClothItem::refresh);
    // Fills in cloth before the cloth event is subscribed, because choose compares against it. The
    // argument is ignored; the character is read from the profile.
    refresh(nullptr);
    // choose is overloaded, so the cast names the version that takes a record; OnDestroy removes
    // it with the same cast.
    environment->onClothChange.add(this, static_cast<void (ClothItem::*)(Corvel::Info::Clothes*)>(&ClothItem::choose));
    environment->onBuy.add(this, &ClothItem::refresh2);
    subscribed_ = true;
}

void ClothItem::OnDestroy() {
    // Also covers a card destroyed before Awake, when environment is still null.
    if (!subscribed_) return;
    environment->onCharacterChange.remove(this, &ClothItem::refresh);
    environment->onClothChange.remove(this, static_cast<void (ClothItem::*)(Corvel::Info::Clothes*)>(&ClothItem::choose));
    environment->onBuy.remove(this, &ClothItem::refresh2);
}

void ClothItem::find(eng::Transform* t) {
    for (eng::Transform* c : t->children()) find(c);
    eng::GameObject* g = t->gameObject();
    const std::string& n = g->name();
    if (n == "id") id = g->GetComponent<eng::ui::UILabel>();
    if (n == "icon") icon = g->GetComponent<eng::ui::UISprite>();
    if (n == "cost") cost = g->GetComponent<eng::ui::UILabel>();
    if (n == "board") board = g->GetComponent<eng::ui::UISprite>();
    if (n == "display") display = g;
    if (n == "buy_cloth") buy = g;
    if (n == "have") have = g;
}

// Updates the record, price and name only; the icon is redrawn by show(). A number without a
// record for the chosen character throws, so each character needs a cloth for every card.
void ClothItem::refresh(Corvel::Info::Character*) {
    cloth = environment->getCloth(environment->Character(), num);
    if (!cloth)
        throw std::out_of_range("cloth card \"" + gameObject()->name() + "\": no cloth " + std::to_string(num) +
                                " of character " + std::to_string(environment->Character()));
    if (eng::ui::UILabel* l = cost.get()) l->text = std::to_string(cloth->item_coin);
    if (eng::ui::UILabel* l = id.get()) l->text = cloth->item_name;
}

void ClothItem::refresh2() {
    // Purchases of other things arrive here as well. The card changes only while its buy button is
    // on and its own cloth has become owned, which also makes a repeated event harmless.
    if (!buy || !buy->activeSelf() || !cloth || cloth->have != 1) return;
    UiTree::SetActiveRecursively(buy.get(), false);
    if (eng::GameObject* h = have.get()) h->SetActive(true);
}

void ClothItem::Board(const char* sprite) {
    if (eng::ui::UISprite* b = board.get()) b->setSpriteName(sprite);
}

// The profile raises the cloth change before the character change, so on a new
// character this still compares with the previous character's cloth.
void ClothItem::choose(Corvel::Info::Clothes* c) { Board(c && cloth && c->key == cloth->key ? "1" : "2"); }

// Marks the frame without comparing records or touching the saved cloth.
void ClothItem::choose() { Board("1"); }

void ClothItem::show() {
    if (!havefind) find(transform());
    havefind = true;
    if (id) id->gameObject()->SetActive(true);
    if (eng::GameObject* d = display.get()) d->SetActive(true);
    Board(num == environment->Cloth() ? "1" : "2");
    if (eng::ui::UISprite* i = icon.get()) {
        // Character 2 and cloth 3 give the sprite "cloth_2_3", so the atlas needs one sprite for
        // each pair.
        i->setSpriteName("cloth_" + std::to_string(environment->Character()) + "_" + std::to_string(num));
        i->gameObject()->SetActive(true);
    }
    if (board) UiTree::SetActiveRecursively(board->gameObject(), true);
    if (cloth && cloth->have != 1 && buy) UiTree::SetActiveRecursively(buy.get(), true);
    else if (eng::GameObject* h = have.get()) h->SetActive(true);
}

bool ClothItem::buyCloth() {
    // The record is marked owned and the button hidden only after the profile has accepted the
    // sale.
    if (!cloth || !environment->buyCloth(*cloth)) return false;
    cloth->have = 1;
    UiTree::SetActiveRecursively(buy.get(), false);
    return true;
}
