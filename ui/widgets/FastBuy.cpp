/*
 * Runs a purchase dialog whose state is a record, a sale type and, when a card asked, that card.
 * The show overloads set these and fill in price and icon, buy charges for the record the sale
 * type selects, and dress passes the card on to the page. Closing uses the card references to tell
 * the two routes apart, so dress has to run before close or hide clears them.
 */
#include "ui/widgets/FastBuy.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "framework/scenes/SceneManager.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/SysInfoManager.h"
#include "profile/info/Character.h"
#include "profile/info/Clothes.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(FastBuy) {
    ENG_FIELD(cost);
    ENG_FIELD(ui);
    ENG_FIELD(el);
    ENG_FIELD(diamond);
    ENG_FIELD(cash);
    ENG_FIELD(saleType);
    ENG_FIELD(icon);
}

void FastBuy::Awake() { environment = &Corvel::Constant::MyEnvironment::GetInstance(); }

void FastBuy::Open() {
    // The dialog can be opened or used before Awake has run, so the environment is fetched on
    // demand here, in buy and in close.
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    gameObject()->SetActive(true);
    UiTree::SetActiveRecursively(el.get(), true);
}

// One price icon at a time: a dialog shown again for the other currency must not
// show both.
void FastBuy::CharacterPrice() {
    auto* l = cost.get();
    // A nonzero coin price wins over the diamond price: 500 coins shows the cash icon and "500 for
    // ". Without a record the diamond icon shows and the old text stays.
    const bool coins = ch && ch->char_coin != 0;
    if (auto* g = coins ? diamond.get() : cash.get()) g->SetActive(false);
    if (coins) {
        if (auto* g = cash.get()) g->SetActive(true);
        if (l) l->text = std::to_string(ch->char_coin) + " for ";
    } else {
        if (auto* g = diamond.get()) g->SetActive(true);
        if (l && ch) l->text = std::to_string(ch->char_diamond) + " for ";
    }
}

// Cloths are priced here in coins only, so the diamond icon is always put out.
void FastBuy::ClothPrice() {
    if (auto* g = diamond.get()) g->SetActive(false);
    if (auto* g = cash.get()) g->SetActive(true);
    if (auto* l = cost.get(); l && cl) l->text = std::to_string(cl->item_coin) + " for ";
}

void FastBuy::show(eng::Component* card, Corvel::Info::Character* record, int cardNumber) {
    Open();
    c1 = card;
    saleType = 0;
    ch = record;
    CharacterPrice();
    if (auto* i = icon.get()) i->setSpriteName("character_" + std::to_string(cardNumber));
}

// Leaves c1 and c2 alone: close continues into the level only if an earlier hide or close has
// cleared them.
void FastBuy::show(Corvel::Info::Character* record) {
    Open();
    ch = record;
    saleType = 0;
    CharacterPrice();
    if (auto* i = icon.get()) i->setSpriteName("character_" + std::to_string(environment->Character()));
}

void FastBuy::show(eng::Component* card, Corvel::Info::Clothes* record, int cardNumber) {
    Open();
    c2 = card;
    saleType = 1;
    cl = record;
    ClothPrice();
    if (auto* i = icon.get())
        i->setSpriteName("cloth_" + std::to_string(environment->Character()) + "_" + std::to_string(cardNumber));
}

void FastBuy::show(Corvel::Info::Clothes* record) {
    Open();
    cl = record;
    saleType = 1;
    ClothPrice();
    if (auto* i = icon.get())
        i->setSpriteName("cloth_" + std::to_string(environment->Character()) + "_" +
                         std::to_string(environment->Cloth()));
}

bool FastBuy::buy() {
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    // A missing record counts as a failed purchase.
    if (saleType == 1) return cl && environment->buyCloth(*cl);
    return ch && environment->buyCharacter(*ch);
}

void FastBuy::dress() {
    // The page is held as a plain component, so the cast finds its FastBuyDresser side; it gives
    // null for an unset page too.
    auto* page = dynamic_cast<FastBuyDresser*>(ui.get());
    if (!page) {
        // Without a card there is nobody to dress for, so only a lost card request is logged.
        if (c1.get() || c2.get()) eng::Log::warn("FastBuy", "no character page to dress the runner");
        return;
    }
    if (eng::Component* c = c1.get()) page->chooseCharacterCard(c);
    if (eng::Component* c = c2.get()) page->chooseClothCard(c);
}

void FastBuy::hide() {
    UiTree::SetActiveRecursively(gameObject(), false);
    c1 = nullptr;
    c2 = nullptr;
}

void FastBuy::close() {
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    UiTree::SetActiveRecursively(gameObject(), false);
    // No card means the "next" route; with no record either, the dialog just closes.
    if (!c1.get() && !c2.get()) {
        if (!ch && !cl) return;
        auto& env = *environment;
        if (saleType == 1) {
            if (cl && cl->have != 1) env.setCloth(1);
        } else if (ch && ch->have != 1) {
            env.setCharacter(1);
            // Character 1 may not own the cloth number now chosen, so ownership is checked again
            // and cloth 1 is the fallback.
            auto* first = env.getCloth(1, env.Cloth());
            if (!first || first->have != 1) env.setCloth(1);
        }
        // The road into the level spends its energy like every other.
        if (env.Power() <= 0) {
            eng::Log::warn("FastBuy", "no energy left: the level is not started");
            c1 = nullptr;
            c2 = nullptr;
            return;
        }
        env.setPower(env.Power() - 1);
        const std::string target = env.endless ? "Endless" : SysInfoManager::SysLevelHigh() ? "Playing" : "Playing_low";
        // The target must be stored before the loading scene starts, since that screen reads it
        // from there.
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Loading", eng::Json{{"Scene", target}});
        eng::SceneManager::LoadScene("Loading");
    }
    c1 = nullptr;
    c2 = nullptr;
}
