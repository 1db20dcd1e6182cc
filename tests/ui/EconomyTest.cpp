// Money and energy through the game's own scenes: every road into a level spends
// its energy (or is refused without any), the shop rows that every page with a
// shop serves alike, and what the player is told when a purchase lands or is
// refused.
#include <functional>

#include "engine/GameObject.h"
#include "engine/LaunchOptions.h"
#include "engine/analytics/Analytics.h"
#include "profile/host/SysInfoManager.h"
#include "profile/info/Character.h"
#include "profile/info/Item.h"
#include "profile/info/Level.h"
#include "tests/ui/HudFixture.h"
#include "ui/widgets/ShopNotice.h"

using Corvel::Constant::MyEnvironment;

namespace {

class EconomyTest : public HudTest {
protected:
    ShopOpenLog shopLog;
    // A reference into shopLog, so shopLog has to be declared first for it to be constructed when
    // this binds.
    std::vector<std::string>& shopOpens = shopLog.types;

    void SetUp() override {
        // Set ahead of the base SetUp so the flag is already in place when that runs.
        realContent_ = true;
        HudTest::SetUp();
        shopLog.start();
    }
    void TearDown() override {
        shopLog.stop();
        // Launch options outlast a test; the "tier" set by LowTier would otherwise carry over into
        // the next one.
        eng::LaunchOptions::Clear();
        HudTest::TearDown();
    }
    // False both for an object that cannot be found and for one hidden by itself or by any parent.
    static bool On(const std::string& path) {
        eng::GameObject* g = eng::GameObject::Find(path);
        return g && g->activeInHierarchy();
    }
    // Clicks and then lets one frame pass, so what the click opened is ready for the next tap.
    // Where a test reads the result of the click itself, it calls Click alone.
    void Tap(const std::string& name) {
        Click(name);
        run().Step(1);
    }
    static std::string Notice() { return ShopNotice::Current(); }
    // A path into the shop dialog, which each scene keeps under its own UI root.
    static std::string Shop(const std::string& scene, const std::string& path) {
        const std::string dialog = "ShopDialog/";
        // Only paths that begin with "ShopDialog/" get a root in front; other names come back
        // unchanged, so one list of taps can mix both kinds.
        if (path.rfind(dialog, 0) != 0) return path;
        const char* root = scene == "Character" ? "UI_Character/" : scene == "Playing" ? "HUD/" : "UI Root/";
        return root + path;
    }
    // Restarts first, then sets the host answer and the tier, so the restarted session runs with
    // both. Values seeded before the call survive: the roads seed the energy first and still find
    // it afterwards.
    void LowTier() {
        restart();
        host->answer("isFullScreenSmallIsShowing", false);
        eng::LaunchOptions::Set("tier", "low");
    }
};

// Each road into a level, with energy and without: the scene it loads and the energy left.
TEST_F(EconomyTest, EveryRoadIntoALevelSpendsItsEnergy) {
    // `go` plays the road up to the point where the next scene has been chosen. An empty target
    // means that no load was asked for, so the player stays on the page.
    struct Road {
        const char* name;
        std::function<void()> go;
        const char* target;         // with 3 energy points
        const char* targetWithout;  // with none
        bool energyShopWithout;     // refused by opening the energy shop
    };
    const Road roads[] = {
        {"character screen, next",
         [&] {
             Open("Character");
             Tap("next");
         },
         "Playing", "", true},
        {"quick buy declined after next",
         [&] {
             env().setCharacter(2);  // not owned
             Open("Character");
             Tap("next");
             // Answered only if the dialog is up, so the same steps also serve a run that is
             // refused before the dialog would appear.
             if (Shown("FastBuy")) Tap("fast_buy_no");
         },
         "Playing", "", true},
        {"quick buy bought after next",
         [&] {
             env().setCash(7000);
             env().setCharacter(2);
             Open("Character");
             Tap("next");
             if (Shown("FastBuy")) Tap("fast_buy_yes");
         },
         "Playing", "", true},
        {"level list on the low tier",
         [&] {
             LowTier();
             Open("GameList", 800, 480);
             run().Step(5);
             // Inside a lambda a failed ASSERT leaves only the lambda; the checks after go() still
             // run and will most likely fail as well.
             ASSERT_FALSE(SysInfoManager::SysLevelHigh());
             Click("Scenes Root/Panels/Scene1/lv_01/gogogo");
             run().Step(1);
         },
         "Playing_low", "", true},
        {"checkout, next",
         [&] {
             seed("level_1_2have", "1");
             // Opening the play scene directly spends nothing. Starting with 3 points the road
             // ends with 2, and that one point pays for the way on to the next level.
             Open("Playing");
             Touch();
             RunToFinish();
             Tap("Checkout_Next");
         },
         "Playing", "", true},
        {"low tier, on into the next level after a win",
         [&] {
             LowTier();
             seed("level_1_2have", "1");
             Open("Playing_low");
             Touch();
             // Nothing is tapped after the win: on the low tier the game moves on by itself.
             // Without energy it goes back to the level list instead of opening the energy shop.
             RunToFinish();
         },
         "Playing_low", "GameList", false},
    };
    for (int energy : {3, 0}) {
        for (const Road& r : roads) {
            SCOPED_TRACE(std::string(r.name) + ", energy " + std::to_string(energy));
            Close();
            restart();
            host->answer("isFullScreenSmallIsShowing", false);
            eng::LaunchOptions::Clear();
            // Clears the target left by the road before, which would otherwise pass for this one's
            // when nothing is loaded.
            Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Loading", nullptr);
            shopOpens.clear();
            seed("power", std::to_string(energy));
            r.go();
            EXPECT_EQ(loadingTarget(), energy ? r.target : r.targetWithout);
            // 3 points become 2, and 0 stays 0 instead of going negative.
            EXPECT_EQ(env().Power(), energy ? energy - 1 : 0);
            // The saved value is checked apart from the one in memory, so spending that was never
            // written out is caught.
            EXPECT_EQ(stored("power"), std::to_string(energy ? energy - 1 : 0));
            if (!energy && r.energyShopWithout) {
                EXPECT_TRUE(On("EnergyPage"));
                // The vector must match as a whole, so the shop may open once only and for this
                // one reason.
                EXPECT_EQ(shopOpens, std::vector<std::string>{"Powerless"});
            }
        }
    }
}

// A refusal says why; a shortfall says so before the shop opens; a purchase that lands says so.
TEST_F(EconomyTest, RefusalsAndPurchasesAreToldToThePlayer) {
    // `setup` changes the profile before the scene opens, `taps` run one frame apart, and the
    // remaining fields are the state expected after the last tap.
    struct Case {
        const char* name;
        const char* scene;
        std::function<void()> setup;
        std::vector<std::string> taps;
        const char* notice;
        const char* shopPage;  // the shop tab that opened, or "" for none
        std::vector<std::string> opens;
    };
    const Case cases[] = {
        {"character screen, booster stack full",
         "Character",
         [&] { env().getItem(2)->count = 99; },
         {"UI_Character/Boosters/item_row2/buy_item"},
         "Boosters full",
         "",
         {}},
        {"character screen, booster short of coins",
         "Character",
         [&] { env().setCash(0); },
         {"UI_Character/Boosters/item_row2/buy_item"},
         "Not enough coins",
         "CoinPage",
         {"BuyItem"}},
        {"character screen, booster bought",
         "Character",
         [&] { env().setCash(5000); },
         {"UI_Character/Boosters/item_row2/buy_item"},
         "Booster bought",
         "",
         {}},
        {"in play, booster stack full",
         "Playing",
         [&] { env().getItem(1)->count = 99; },
         {"ItemShopOpen", "HUD/ItemShop/item_row1/buy_item"},
         "Boosters full",
         "",
         {}},
        {"in play, booster short of coins",
         "Playing",
         [&] { env().setCash(0); },
         {"ItemShopOpen", "HUD/ItemShop/item_row1/buy_item"},
         "Not enough coins",
         "CoinPage",
         {"BuyItem"}},
        {"coin pack at the coin maximum",
         "Character",
         [&] { env().setCash(999000); },
         {"shop_open_cash", "ShopDialog/CoinPage/coin_row2/shop_buy_coin"},
         "Coins at their maximum",
         "CoinPage",
         {"ClickShop"}},
        {"coin pack short of diamonds",
         "GameList",
         [&] {
             // Coins are well below their maximum here, so the missing diamonds are the only
             // ground for a refusal.
             env().setCash(1000);
             env().setDiamond(0);
         },
         {"shop_open_cash", "ShopDialog/CoinPage/coin_row2/shop_buy_coin"},
         "Not enough diamonds",
         "DiamondPage",
         {"ClickShop"}},
        {"coin pack bought",
         "GameList",
         [&] {
             env().setCash(1000);
             // Exactly the price of the pack: a balance equal to the price has to be accepted.
             env().setDiamond(50);
         },
         {"shop_open_cash", "ShopDialog/CoinPage/coin_row2/shop_buy_coin"},
         "+2500 coins",
         "CoinPage",
         {"ClickShop"}},
        {"refill at full energy",
         "Character",
         [] {},
         {"shop_open_power", "shop_buy_power"},
         "Energy is full",
         "EnergyPage",
         {"ClickShop"}},
        {"refill short of diamonds",
         "GameList",
         [&] {
             env().setPower(2);
             // A refill costs 10, so 9 is the highest balance that must still be refused.
             env().setDiamond(9);
         },
         {"shop_open_power", "shop_buy_power"},
         "Not enough diamonds",
         "DiamondPage",
         {"ClickShop"}},
        {"energy limit at its top with adverts off",
         "Character",
         [&] {
             env().max_power = 95;
             env().ChangeAddFree();
         },
         {"shop_open_power", "shop_buy_max_power"},
         "Energy limit at its maximum",
         "EnergyPage",
         {"ClickShop"}},
        {"runner short of diamonds",
         "Character",
         [] {},
         {"UI_Character/Cards/CharacterPage/CharacterCard3/buy_chararcter", "fast_buy_yes"},
         "Not enough diamonds",
         "DiamondPage",
         {"BuyCharacter"}},
        {"runner bought",
         "Character",
         [&] { env().setDiamond(200); },
         {"UI_Character/Cards/CharacterPage/CharacterCard3/buy_chararcter", "fast_buy_yes"},
         "Runner bought",
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Close();
        restart();
        host->answer("isFullScreenSmallIsShowing", false);
        // Runs after the restart, which would replace the session it changes, and before Open, so
        // the page is built with these values.
        c.setup();
        Open(c.scene);
        // Cleared once the scene is open, so only what the taps cause is compared. The host calls
        // are cleared for the same reason.
        shopOpens.clear();
        host->clearCalls();
        for (const std::string& t : c.taps) Tap(Shop(c.scene, t));
        EXPECT_EQ(Notice(), c.notice);
        // Tests the first character, so an empty string means that no shop page may be open.
        if (*c.shopPage) {
            EXPECT_TRUE(On(c.shopPage)) << c.shopPage;
        } else {
            EXPECT_FALSE(Shown("ShopDialog"));
        }
        EXPECT_EQ(shopOpens, c.opens);
        // These rows are paid for with coins or diamonds, or are refused, so none may reach the
        // host's real purchase call.
        EXPECT_EQ(host->count("purchase"), 0u);
    }
}

TEST_F(EconomyTest, TheEnergyRowOffersNoRefillWhileEnergyIsFull) {
    Open("GameList");
    run().Step(5);
    Tap("shop_open_power");
    EXPECT_EQ(Text(Shop("GameList", "ShopDialog/EnergyPage/shop_buy_power/Price")), "Full");
    // One point below the limit is enough for the row to offer a refill. The label is read with no
    // frame and no reopening in between, so it has to follow the energy change directly.
    env().setPower(env().Max_power() - 1);
    EXPECT_EQ(Text(Shop("GameList", "ShopDialog/EnergyPage/shop_buy_power/Price")), "10 to fill");
    // Exactly the 10 that the label asks for.
    env().setDiamond(10);
    Tap("shop_buy_power");
    EXPECT_EQ(Notice(), "Energy filled");
    EXPECT_EQ(Text(Shop("GameList", "ShopDialog/EnergyPage/shop_buy_power/Price")), "Full");
}

// The shop rows are one handler: the character screen, the level list and the HUD serve them alike.
TEST_F(EconomyTest, EveryPageWithAShopServesItsRowsAlike) {
    for (const char* scene : {"Character", "GameList", "Playing"}) {
        SCOPED_TRACE(scene);
        Close();
        restart();
        host->answer("isFullScreenSmallIsShowing", false);
        // Enough for both diamond purchases below: 100 - 50 for the coin pack leaves 50, and 10
        // for the refill leaves 40.
        env().setDiamond(100);
        env().setPower(1);
        Open(scene);
        run().Step(5);
        const bool hud = std::string(scene) == "Playing";
        if (hud) {  // the HUD's shop opens from the checkout
            Touch();
            RunToFinish();
        }
        shopOpens.clear();
        // The HUD opens its shop with a general button, the other two pages with one that leads to
        // the coins.
        Click(hud ? "shop_open" : "shop_open_cash");
        run().Step(1);
        // The HUD may open on another tab. The "off" part of the coin tab is active only while
        // that tab is not selected, so the tap is skipped when coins are already in front.
        if (hud && On(Shop(scene, "ShopDialog/Tabs/Toggle_Coin/off")))
            Tap(Shop(scene, "ShopDialog/Tabs/Toggle_Coin/off"));
        EXPECT_TRUE(Shown("ShopDialog"));
        // The profile outlives the scene: what this page adds is counted from here.
        const int cash = env().Cash(), asked0 = env().purchasesAsked(0), asked4 = env().purchasesAsked(4);
        Tap(Shop(scene, "ShopDialog/CoinPage/coin_row2/shop_buy_coin"));
        EXPECT_EQ(env().Cash(), cash + 2500);
        EXPECT_EQ(env().Diamond(), 50);
        Tap(Shop(scene, "ShopDialog/Tabs/Toggle_Energy/off"));
        Tap("shop_buy_power");
        EXPECT_EQ(env().Power(), env().Max_power());
        EXPECT_EQ(env().Diamond(), 40);
        // The calls are read by position below, so the list has to start empty right before the
        // two purchases.
        host->clearCalls();
        Tap("shop_buy_max_power");
        Tap(Shop(scene, "ShopDialog/Tabs/Toggle_Diamond/off"));
        Tap(Shop(scene, "ShopDialog/DiamondPage/diamond_row4/shop_buy_diamond"));
        // Has to be an ASSERT: with fewer than two calls, the indexing below would read past the
        // end.
        ASSERT_EQ(host->count("purchase"), 2u);
        // Raising the limit asks for product 0 and the fourth diamond row for product 4. std::get
        // throws if the argument is not an int32_t.
        EXPECT_EQ(std::get<int32_t>(host->calls()[0].arg), 0);
        EXPECT_EQ(std::get<int32_t>(host->calls()[1].arg), 4);
        // The profile counts what was asked for, not what was delivered, so each counter rises by
        // one as soon as the host is called.
        EXPECT_EQ(env().purchasesAsked(0), asked0 + 1);
        EXPECT_EQ(env().purchasesAsked(4), asked4 + 1);
        // Only the first entry is compared; later ones may differ from page to page.
        EXPECT_EQ(shopOpens.front(), "ClickShop");
    }
}

// On the tutorial's checkout the way back, the shop and the booster shop lead to the level list.
TEST_F(EconomyTest, TheTutorialCheckoutsOtherWaysOutLeadToTheLevelList) {
    for (const char* button : {"Checkout_Back", "shop_open", "ItemShopOpen"}) {
        SCOPED_TRACE(button);
        // All three buttons expect the same target, so one left over from the button before would
        // hide a button that does nothing.
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Loading", nullptr);
        Open("Noviceguidance");
        Touch();
        RunToFinish();
        ASSERT_TRUE(Shown("CheckoutPage"));
        Click(button);
        // Read straight after the click with no frame between, so the button itself has to set the
        // target.
        EXPECT_EQ(loadingTarget(), "GameList");
    }
}

}  // namespace
