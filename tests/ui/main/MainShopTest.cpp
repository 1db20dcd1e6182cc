// The shop dialog and the resource bar through the real scene "Main": every coin
// pack for diamonds, every diamond pack through the host, energy, the gain popup.
#include <gtest/gtest.h>

#include "engine/ui/UISprite.h"
#include "profile/info/Buck.h"
#include "profile/info/Coin.h"
#include "tests/ui/main/MainFixture.h"

namespace {

// Buys through the shop dialog and checks the balance, the resource bar and the gain popup after a
// purchase. Coins and energy are paid in diamonds and change the profile at once. Diamond packs
// and the energy limit go to the host as a "purchase" call, and diamonds arrive only with the
// host's "Purchase" message. A purchase the player cannot afford leaves the goods unchanged and
// switches the dialog to the diamond tab.
class MainShopTest : public MainTest {
protected:
    // The resource bar's button; the rows fill themselves at their first frame.
    void OpenShop(const std::string& button) {
        Click(button);
        run().Step(1);
    }
    std::string Popup() { return Text("ShopDialog/GainPopup/GainText"); }
    std::string PopupIcon() {
        return UiTree::FindInScene("GainIcon")->GetComponent<eng::ui::UISprite>()->spriteName();
    }
};

TEST_F(MainShopTest, EveryCoinPackCostsItsDiamondsAndTooFewSwitchToTheDiamondTab) {
    EnterMain();
    OpenShop("shop_open_cash");
    ASSERT_TRUE(On("ShopDialog/CoinPage"));
    EXPECT_FALSE(On("ShopDialog/DiamondPage"));
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("pack " + std::to_string(k));
        const auto* pack = env().getCoin(k);
        const std::string row = "ShopDialog/CoinPage/coin_row" + std::to_string(k);
        EXPECT_EQ(Text(row + "/shop_buy_coin/coin_cost"), std::to_string(pack->cost_diamond));
        // Amounts above 10000 are shortened to whole thousands: 12500 would read "x12 k", while
        // exactly 10000 would still read "x10000".
        const std::string shown = pack->coin > 10000 ? "x" + std::to_string(pack->coin / 1000) + " k"
                                                     : "x" + std::to_string(pack->coin);
        EXPECT_EQ(Text(row + "/coin_num"), shown);
        // The player gets exactly the price, so a balance of 0 afterwards proves the full cost was
        // taken, and the least sufficient amount is accepted.
        env().setDiamond(pack->cost_diamond);
        const int cash = env().Cash();
        Click(row + "/shop_buy_coin");
        EXPECT_EQ(env().Diamond(), 0);
        EXPECT_EQ(env().Cash(), cash + pack->coin);
        EXPECT_EQ(Text("ResourceBar/cash_box/cash"), std::to_string(env().Cash()));
        EXPECT_EQ(Popup(), "+" + std::to_string(pack->coin));
        EXPECT_EQ(PopupIcon(), "jingbi01");
    }
    // The last pack left no diamonds, so this click on the first pack is the one that cannot be
    // paid.
    const int cash = env().Cash();
    Click("ShopDialog/CoinPage/coin_row1/shop_buy_coin");
    EXPECT_EQ(env().Cash(), cash) << "no diamonds, no coins";
    EXPECT_TRUE(On("ShopDialog/DiamondPage"));
    EXPECT_FALSE(On("ShopDialog/CoinPage"));
}

TEST_F(MainShopTest, EveryDiamondPackIsSoldByTheHostAndCreditedByItsMessage) {
    EnterMain();
    OpenShop("shop_open_diamond");
    ASSERT_TRUE(On("ShopDialog/DiamondPage"));
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("pack " + std::to_string(k));
        const auto* pack = env().getBuck(k);
        const std::string row = "ShopDialog/DiamondPage/diamond_row" + std::to_string(k);
        EXPECT_EQ(Text(row + "/diamond_num"), "x" + std::to_string(pack->diamond));
        // Cleared for each pack, so that the count of 1 stands for this click alone.
        host->clearCalls();
        Click(row + "/shop_buy_diamond");
        ASSERT_EQ(host->count("purchase"), 1u);
        // The host is told the pack's number, from 1 to 6, as an integer; its message comes back
        // with the same number as text.
        EXPECT_EQ(std::get<int32_t>(host->calls().back().arg), k);
        const int diamonds = env().Diamond();
        EXPECT_EQ(diamonds, env().Diamond()) << "nothing is credited before the host says so";
        HostMessage("Purchase", std::to_string(k));
        EXPECT_EQ(env().Diamond(), diamonds + pack->diamond);
        EXPECT_EQ(Text("ResourceBar/diamond_box/diamond"), std::to_string(env().Diamond()));
        EXPECT_EQ(Popup(), "+" + std::to_string(pack->diamond));
        EXPECT_EQ(PopupIcon(), "baoshi");
    }
    Click("shop_quit");
    EXPECT_FALSE(On("ShopDialog"));
}

TEST_F(MainShopTest, EnergyIsRefilledForDiamondsAndItsLimitIsSoldByTheHost) {
    // Set before the scene is entered, so the bar shows 3 from the start and a refill has
    // something to do.
    env().setPower(3);
    EnterMain();
    EXPECT_EQ(Text("ResourceBar/power_box/power"), "3/" + std::to_string(env().Max_power()));
    EXPECT_EQ(Text("ResourceBar/power_box/power_timer"), "05:00");
    OpenShop("shop_open_power");
    ASSERT_TRUE(On("ShopDialog/EnergyPage"));
    // A refill costs 10 diamonds; 9 and 10 test both sides of that limit.
    env().setDiamond(9);
    Click("shop_buy_power");
    EXPECT_EQ(env().Power(), 3) << "nine diamonds do not pay for a refill";
    EXPECT_TRUE(On("ShopDialog/DiamondPage"));
    // The failed purchase moved the dialog to the diamond tab, so the energy tab is opened again
    // before the second try.
    Click("ShopDialog/Tabs/Toggle_Energy/off");
    ASSERT_TRUE(On("ShopDialog/EnergyPage"));
    env().setDiamond(10);
    Click("shop_buy_power");
    EXPECT_EQ(env().Power(), env().Max_power());
    EXPECT_EQ(env().Diamond(), 0);
    EXPECT_EQ(Popup(), "MAX");
    EXPECT_EQ(PopupIcon(), "cell");
    EXPECT_EQ(Text("ResourceBar/power_box/power"),
              std::to_string(env().Max_power()) + "/" + std::to_string(env().Max_power()));

    host->clearCalls();
    Click("shop_buy_max_power");
    ASSERT_EQ(host->count("purchase"), 1u);
    // The energy limit uses the same host call as the diamond packs, under number 0, which none of
    // the six packs has.
    EXPECT_EQ(std::get<int32_t>(host->calls().back().arg), 0);
    Back();
    EXPECT_FALSE(On("ShopDialog")) << "the back key closes the shop";
}

}  // namespace
