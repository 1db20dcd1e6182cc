#pragma once
// The shop's rows and openers, served alike by every page that has a shop: the
// coin and diamond packs ("shop_buy_coin", "shop_buy_diamond"), the energy refill
// ("shop_buy_power"), the energy-limit product ("shop_buy_max_power") and a button
// that opens the shop on its own tab ("shop_open"). A purchase that lands says so;
// one refused says why (short of diamonds, coins at their maximum) before the page
// goes on.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/UILabel.h"

class ShopOpen;
class UIButtonListenner;
namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace Corvel::Constant {
class MyEnvironment;
}

class ShopRows {
public:
    // True when the button was one of the five and has been served.
    static bool Click(UIButtonListenner& page, eng::GameObject* button);
    // The shop opened on a tab, with the reason logged for analytics.
    static void OpenShop(UIButtonListenner& page, ShopOpen* tab, const char* reason);
    // "Not enough coins" or "Not enough diamonds", before a page opens the shop.
    static void NotEnough(bool diamonds, eng::Component* near);
    // Gives the shop's energy row its live price label (ShopEnergyRow).
    static void Attach(eng::Transform* shop);
};

// The energy row's price: "Full", without its diamond, while energy is full (a
// refill would buy nothing), else the refill price.
class ShopEnergyRow : public eng::Component {
    ENG_OBJECT(ShopEnergyRow, eng::Component)

    eng::Ref<eng::ui::UILabel> price;
    eng::Ref<eng::GameObject> gem;  // the price's diamond, hidden while full
    Corvel::Constant::MyEnvironment* environment = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void refresh();
};
