// The limited offer through the real scene "Main": due above five stars, counting
// down 48 hours of the device clock from its first sight, bought for 50 diamonds.
#include <gtest/gtest.h>

#include "profile/info/Character.h"
#include "tests/ui/main/MainFixture.h"
#include "ui/main/VexaPurchase.h"

namespace {

class LimitedOfferTest : public MainTest {
protected:
    // The stars are set between the restart and the entry, so the scene already finds them when it
    // decides about the offer. Stored values survive the restart, among them the time of the first
    // sight.
    void EnterWith(int stars) {
        restart();
        env().setStar(stars);
        EnterMain();
    }
    // Null when no offer stands. Ask again after every entry or purchase and do not keep the
    // pointer, because the page is rebuilt and the offer can be removed.
    VexaPurchase* offer() { return page()->PurchasePage.get(); }
};

TEST_F(LimitedOfferTest, FiveStarsAreNotEnoughAndSixStoreTheFirstSight) {
    EnterWith(5);
    // A frame passes before the offer is expected to be gone, here and after the purchase further
    // down.
    run().Step(1);
    EXPECT_FALSE(offer());
    EXPECT_FALSE(On("PurchasePage"));
    EXPECT_FALSE(On("Home/time"));
    EXPECT_FALSE(stored("purchase_year"));
    EXPECT_FALSE(On("Home/time/Purchase_Button")) << "no offer, no button for it";
    EXPECT_FALSE(On("PurchasePage")) << "a removed offer stays away";

    EnterWith(6);
    ASSERT_TRUE(offer());
    EXPECT_TRUE(On("Home/time/Purchase_Button"));
    EXPECT_TRUE(On("PurchasePage")) << "a standing offer shows by itself";
    ASSERT_TRUE(offer()->ttt.get());
    EXPECT_TRUE(offer()->ttt->activeInHierarchy()) << "with its character";
    // The first sight is stored in six separate parts without leading zeros, and they match the
    // test clock's start at noon on 1 May 2026.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{{"purchase_year", "2026"},
                                                                                     {"purchase_month", "5"},
                                                                                     {"purchase_day", "1"},
                                                                                     {"purchase_hour", "12"},
                                                                                     {"purchase_minute", "0"},
                                                                                     {"purchase_second", "0"}})
        EXPECT_EQ(stored(key), value) << key;
    EXPECT_EQ(analytics.count("LimitedOffer_Open"), 1u);
}

TEST_F(LimitedOfferTest, TheCountdownRunsOnTheDeviceClockAndTheOfferEndsAfter48Hours) {
    EnterWith(6);
    run().Step(1);
    EXPECT_EQ(Text("PurchasePage/Clock/time"), "48:00:00");
    EXPECT_EQ(Text("Home/time"), "48:00:00");
    clock->advance(1);
    run().Step(1);
    EXPECT_EQ(Text("PurchasePage/Clock/time"), "47:59:59");
    EXPECT_EQ(Text("Home/time"), "47:59:59");
    // With the second already passed this makes 3600, a full hour, so 48:00:00 has become
    // 47:00:00. Hours are not split into days.
    clock->advance(3599);
    run().Step(1);
    EXPECT_EQ(Text("PurchasePage/Clock/time"), "47:00:00");

    // Closing the overlay does not end the offer: it stays on the page, and the home button brings
    // it back together with its character.
    Click("purchase_quit");
    EXPECT_FALSE(On("PurchasePage"));
    EXPECT_FALSE(offer()->ttt->activeInHierarchy()) << "the character hides with the overlay";
    Click("Purchase_Button");
    EXPECT_TRUE(On("PurchasePage"));
    EXPECT_TRUE(offer()->ttt->activeSelf());
    Back();
    EXPECT_FALSE(On("PurchasePage")) << "the back key closes the offer first";

    // One hour has passed already, so 46 more leave 1 of the 48. The new entry must go on from the
    // stored first sight and not begin a fresh countdown.
    clock->advance(46 * 3600);  // 47 hours after the first sight
    EnterWith(6);
    ASSERT_TRUE(offer());
    run().Step(1);
    EXPECT_EQ(Text("Home/time"), "01:00:00");
    // This lands exactly on 48 hours, which already counts as over.
    clock->advance(3600);
    EnterWith(6);
    run().Step(1);
    EXPECT_FALSE(offer()) << "48 hours after the first sight the offer is over";
    EXPECT_FALSE(On("Home/time"));
}

TEST_F(LimitedOfferTest, BuyingTakesFiftyDiamondsGivesTheRunnerAndFillsTheEnergy) {
    // One diamond below the price of 50. The failed purchase takes nothing and leads to the shop
    // instead, and the offer still stands behind it for the second try.
    env().setDiamond(49);
    EnterWith(6);
    Click("purchase_buy");
    EXPECT_EQ(env().Diamond(), 49) << "too few diamonds change nothing";
    EXPECT_EQ(env().getCharactor(3)->have, 0);
    EXPECT_TRUE(On("ShopDialog"));
    EXPECT_TRUE(On("ShopDialog/DiamondPage")) << "the shop opens on its diamond tab";
    EXPECT_TRUE(On("ShopDialog/Tabs/Toggle_Diamond/on"));
    EXPECT_FALSE(On("ShopDialog/CoinPage"));
    EXPECT_EQ(analytics.count("Shop_Open"), 1u);
    Click("shop_quit");

    // Exactly the price, so the purchase goes through and leaves 0.
    env().setDiamond(50);
    env().setPower(env().Max_power());
    const int bought = ach().Buy_character_times();
    Click("purchase_buy");
    EXPECT_EQ(env().Diamond(), 0);
    EXPECT_EQ(env().getCharactor(3)->have, 1);
    EXPECT_EQ(env().Power(), env().Max_power());
    EXPECT_EQ(ach().Buy_character_times(), bought + 1);
    EXPECT_NE(env().Character(), 3) << "bought, not chosen";
    EXPECT_TRUE(On("purchase_finish"));
    EXPECT_FALSE(On("PurchasePage"));
    EXPECT_EQ(analytics.count("LimitedOffer_Purchase"), 1u);
    run().Step(1);
    EXPECT_FALSE(offer());
    Click("purchase_finish_ok");
    EXPECT_FALSE(On("purchase_finish"));

    // Six stars and hardly any time gone would normally bring the offer back, so only owning the
    // character can be what keeps it away.
    EnterWith(6);
    EXPECT_FALSE(offer()) << "an owned character ends the offer";
}

}  // namespace
