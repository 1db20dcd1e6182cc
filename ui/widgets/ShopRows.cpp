/*
 * Routes shop button clicks by object name to the pack, refill, energy-limit or opener code. The
 * pack rows do their own buying; the helpers here test for a full balance first, then turn the
 * result into a notice, and a lack of diamonds also switches the page to its diamond tab.
 * ShopEnergyRow is separate from the clicks: Attach adds it to the energy row, and it rewrites the
 * price whenever the profile's resources change.
 */
#include "ui/widgets/ShopRows.h"

#include "engine/GameObject.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/testAndroid.h"
#include "profile/info/Coin.h"
#include "ui/common/HostGuard.h"
#include "ui/common/UiTree.h"
#include "ui/route/UIButtonListenner.h"
#include "ui/widgets/ShopNotice.h"
#include "ui/widgets/ShopOpen.h"
#include "ui/widgets/VexaCoinItem.h"
#include "ui/widgets/VexaDiamondItem.h"

ENG_REGISTER(ShopEnergyRow) {
    ENG_FIELD(price);
}

namespace {

using Corvel::Constant::MyEnvironment;

template <typename T>
T* OnParent(eng::GameObject* button) {
    // The pack component sits on the button's direct parent, so an extra node between the two
    // would break the lookup.
    eng::Transform* p = button->transform()->parent();
    return p ? p->gameObject()->GetComponent<T>() : nullptr;
}

void ShortOfDiamonds(UIButtonListenner& page) {
    ShopRows::NotEnough(true, &page);
    // The notice comes first and the tab switch second; a page without a diamond opener just shows
    // the notice.
    if (ShopOpen* tab = page.diamond.get()) tab->choose();
}

void BuyCoins(UIButtonListenner& page, eng::GameObject* button) {
    auto* row = OnParent<VexaCoinItem>(button);
    if (!row) return;
    MyEnvironment& env = MyEnvironment::GetInstance();
    // The row's record is empty until its Start has run, so the profile is asked by number as a
    // fallback.
    const Corvel::Info::Coin* pack = row->t ? row->t : env.getCoin(row->num);
    if (pack && env.coinsFull(*pack)) {
        ShopNotice::Show("Coins at their maximum", &page);
        return;
    }
    // pack is not null when buy() succeeds, because buy() falls back to the same lookup by the
    // same number.
    if (row->buy())
        ShopNotice::Show("+" + std::to_string(pack->coin) + " coins", &page);
    else
        ShortOfDiamonds(page);
}

void BuyPower(UIButtonListenner& page) {
    MyEnvironment& env = MyEnvironment::GetInstance();
    // Tested before paying, so a refill that would add nothing costs nothing. refresh uses the
    // same comparison for "Full"; keep the two alike.
    if (env.Power() >= env.Max_power()) {
        ShopNotice::Show("Energy is full", &page);
        return;
    }
    if (env.buyPower())
        ShopNotice::Show("Energy filled", &page);
    else
        ShortOfDiamonds(page);
}

void BuyMaxPower(UIButtonListenner& page) {
    // Product 0 is the energy limit, while the diamond packs send their own num. A true result
    // shows no notice here.
    if (!HostGuard::Ask(
            "purchase", [] { return testAndroid::purchase(0); }, false))
        ShopNotice::Show("Energy limit at its maximum", &page);
}

}  // namespace

bool ShopRows::Click(UIButtonListenner& page, eng::GameObject* button) {
    const std::string& name = button->name();
    // Names are matched by substring, so a suffix such as a pack number is allowed. The name alone
    // decides the return value: a matching button counts as served even if its row component is
    // absent.
    if (UiTree::Contains(name, "shop_buy_diamond")) {
        if (auto* row = OnParent<VexaDiamondItem>(button)) row->buy();
    } else if (UiTree::Contains(name, "shop_buy_coin")) {
        BuyCoins(page, button);
    } else if (UiTree::Contains(name, "shop_buy_power")) {
        BuyPower(page);
    } else if (UiTree::Contains(name, "shop_buy_max_power")) {
        BuyMaxPower(page);
    } else if (UiTree::Contains(name, "shop_open")) {
        OpenShop(page, button->GetComponent<ShopOpen>(), "ClickShop");
    } else {
        return false;
    }
    return true;
}

void ShopRows::OpenShop(UIButtonListenner& page, ShopOpen* tab, const char* reason) {
    // The tab is marked before the page opens the shop, because the mark is what the shop picks
    // its first tab by. Without a tab the shop opens on whichever is already marked.
    if (tab) tab->open();
    page.toggleNotify(page.shop.get());
    ZendalLogger::Instance().Shop_Open(reason);
}

void ShopRows::NotEnough(bool diamonds, eng::Component* near) {
    ShopNotice::Show(diamonds ? "Not enough diamonds" : "Not enough coins", near);
}

void ShopRows::Attach(eng::Transform* shop) {
    if (!shop) return;
    for (eng::GameObject* g : UiTree::Postorder(shop->gameObject())) {
        // Skipping rows that already have the component makes it harmless to attach the same shop
        // twice.
        if (g->name() != "shop_buy_power" || g->GetComponent<ShopEnergyRow>()) continue;
        auto* row = g->AddComponent<ShopEnergyRow>();
        for (eng::GameObject* c : UiTree::Postorder(g)) {
            if (c->name() == "Price") row->price = c->GetComponent<eng::ui::UILabel>();
            if (c->name() == "Gem") row->gem = c;
        }
        // The label is bound after the component is added, so a refresh made before this point
        // finds no price and returns; this call writes the first text.
        row->refresh();
    }
}

void ShopEnergyRow::OnEnable() {
    if (!environment) environment = &MyEnvironment::GetInstance();
    // Subscribed just while enabled, with the matching removal in OnDisable. The refresh that
    // follows catches changes missed while the row was disabled.
    environment->onResourcesChange.add(this, &ShopEnergyRow::refresh);
    refresh();
}

void ShopEnergyRow::OnDisable() {
    if (environment) environment->onResourcesChange.remove(this, &ShopEnergyRow::refresh);
}

void ShopEnergyRow::refresh() {
    eng::ui::UILabel* l = price.get();
    if (!l) return;
    const MyEnvironment& env = MyEnvironment::GetInstance();
    l->text = env.Power() >= env.Max_power() ? "Full" : std::to_string(MyEnvironment::kRefillPrice) + " to fill";
}
