/*
 * Keeps one character card in step with the profile: which character is chosen, what it costs and
 * whether it is owned. Awake runs init, finds the card's direct children by name and then fetches
 * the character record. After that the page drives Choose and Unchoose, while the profile's onBuy
 * drives refresh. The record a is shared with the profile, so its have value is what both sides go
 * by.
 */
#include "ui/character/CharacterItem.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Character.h"
#include "ui/character/CharacterButtonListenner.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(CharacterItem) {
    ENG_FIELD(character);
    ENG_FIELD(num);
    ENG_FIELD(havefind);
    ENG_FIELD(awake);
}

namespace {
void Show(eng::GameObject* g, bool on) { UiTree::SetActiveRecursively(g, on); }
void Own(eng::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

// A nonzero coin price decides the currency and the diamond price counts only when it is 0:
// char_coin 500 shows "500" with the cash icon, char_coin 0 and char_diamond 30 show "30" with the
// diamond icon. Needs a to be set.
bool CharacterItem::soldForCoins() const { return a->char_coin != 0; }

void CharacterItem::init() {
    // Awake calls this again after an early call; without the guard the card would subscribe to
    // onBuy twice.
    if (awake) return;
    awake = true;
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    environment->onBuy.add(this, &CharacterItem::refresh);
    num = UiNames::LastDigits(gameObject()->name(), 1);
    Show(character.get(), num == environment->Character());
}

void CharacterItem::OnDestroy() {
    // The awake flag doubles as the mark that init has subscribed and set environment.
    if (awake) environment->onBuy.remove(this, &CharacterItem::refresh);
}

void CharacterItem::Awake() {
    if (!character) return;
    init();
    for (eng::Transform* c : transform()->children()) {
        eng::GameObject* g = c->gameObject();
        const std::string& n = g->name();
        if (n == "unchoosed") unchoosed = g;
        if (n == "choosed") choosed = g;
        if (UiTree::Contains(n, "buy")) {
            buy = g;
            // The price label is the first child of the buy button, so the order of that button's
            // children matters.
            const auto& kids = c->children();
            cost = kids.empty() ? nullptr : kids.front()->gameObject()->GetComponent<eng::ui::UILabel>();
        }
        if (UiTree::Contains(n, "diamond")) diamond = g;
        if (UiTree::Contains(n, "cash")) cash = g;
        if (UiTree::Contains(n, "have")) have = g;
        if (UiTree::Contains(n, "icon")) display = g;
        if (UiTree::Contains(n, "id")) id = g->GetComponent<eng::ui::UILabel>();
    }
    if (num == environment->Character()) {
        Show(choosed.get(), true);
        Show(unchoosed.get(), false);
        // The chosen card reports itself to the page, so that the first chooseCharacter has a card
        // to release.
        if (eng::GameObject* page = UiTree::FindInScene("UI_Character"))
            if (auto* l = page->GetComponent<CharacterButtonListenner>()) l->current_character = this;
    } else {
        Show(choosed.get(), false);
    }
    a = environment->getCharactor(num);
    if (!a) throw std::out_of_range("character card \"" + gameObject()->name() + "\": no character record " + std::to_string(num));
    if (eng::ui::UILabel* l = id.get()) l->text = a->name;
    if (eng::ui::UILabel* l = cost.get()) l->text = std::to_string(soldForCoins() ? a->char_coin : a->char_diamond);
    if (a->have != 1) {
        Own(have.get(), false);
        // Hides the icon of the currency that is not used, leaving the one that goes with the
        // price.
        Own((soldForCoins() ? diamond : cash).get(), false);
    } else {
        Show(buy.get(), false);
        Own(cash.get(), false);
        Own(diamond.get(), false);
    }
    // Set last: refresh and show test it before they use the record and the children found above.
    havefind = true;
}

// Runs on purchases of other things too, so it acts only while this card's buy button is still on
// and its own record has become owned.
void CharacterItem::refresh() {
    if (!havefind || !buy || !buy->activeSelf()) return;
    if (a->have != 1) return;
    Show(buy.get(), false);
    Own(cash.get(), false);
    Own(diamond.get(), false);
    Own(have.get(), true);
}

// Only switches parts on and hides none, so anything that should be off must be off beforehand.
void CharacterItem::show() {
    if (!havefind) return;
    if (id) Own(id->gameObject(), true);
    Own(display.get(), true);
    if (num == environment->Character()) Show(choosed.get(), true);
    else Show(unchoosed.get(), true);
    if (a->have != 1) {
        Show(buy.get(), true);
        Own((soldForCoins() ? cash : diamond).get(), true);
    } else {
        Own(have.get(), true);
    }
}

// Changes the look alone; the saved choice is written by the page in chooseCharacter.
void CharacterItem::Choose() {
    if (!character) return;
    Show(character.get(), true);
    Show(choosed.get(), true);
    Show(unchoosed.get(), false);
}

void CharacterItem::Unchoose() {
    if (!character) return;
    Show(character.get(), false);
    Show(choosed.get(), false);
    Show(unchoosed.get(), true);
}

bool CharacterItem::buyCharacter() {
    // The profile decides the sale; when it refuses, the card and the record stay as they are.
    if (!a || !environment->buyCharacter(*a)) return false;
    a->have = 1;
    Show(buy.get(), false);
    Own(diamond.get(), false);
    Own(cash.get(), false);
    return true;
}
