// Deaths through the real HUD: the heart that fades, the transition page, the
// replay page, the back page, the paid revive with its growing price, and the
// failure's checkout.
#include <gtest/gtest.h>

#include "engine/ui/UISprite.h"
#include "level/replay/ReplayController.h"
#include "tests/ui/HudFixture.h"
#include "ui/hud/FadeOut.h"
#include "ui/hud/VexaResurrectionPage.h"

namespace {

// Drives deaths in the real HUD scenes and checks what the player sees against the game state and
// the profile. Each scene test opens a scene, touches to start and calls FallToDeath, which
// returns as soon as the controller counts the death; the pages that follow are then stepped
// through and clicked by name. UntilBackOrOffer belongs after a death, since with the runner alive
// its condition already holds and it returns at once. Profile values such as cash or the replay
// switch are set before the scene opens.
class HudDeathTest : public HudTest {
protected:
    eng::GameObject* Hud(const std::string& path) {
        eng::Transform* t = hud()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // A path that finds nothing reads as not shown, the same as an object that is inactive itself
    // or under an inactive parent.
    bool On(const std::string& path) {
        eng::GameObject* g = Hud(path);
        return g && g->activeInHierarchy();
    }
    // After a death: steps until play is back, or until the revive offer waits.
    void UntilBackOrOffer() {
        // Either outcome ends the wait, so callers check afterwards which one they got. A timeout
        // fails the test, but ASSERT only returns from this helper and the caller runs on.
        ASSERT_TRUE(run().StepUntil([&] { return !game()->player_die || On("ResurrectionPage"); }, 40));
    }
    // Hearts count from 1, so k = 3 reads life_03, the one lost first.
    float HeartAlpha(int k) { return Hud("GamePage/Lives/life_0" + std::to_string(k))->GetComponent<eng::ui::UISprite>()->alpha(); }
};

TEST_F(HudDeathTest, ADeathReplaysThenTheBackPageHandsPlayBack) {
    env().setReplay(true);
    Open("Playing");
    Touch();
    ASSERT_EQ(game()->life, 3);
    // A recording to play, so the replay lasts until the player closes it.
    game()->replay->time.push_back(0);
    FallToDeath();
    EXPECT_EQ(game()->life, 2);
    // The fall's start faded the third heart out.
    EXPECT_FLOAT_EQ(HeartAlpha(3), 0);
    EXPECT_FLOAT_EQ(HeartAlpha(2), 1);

    ASSERT_TRUE(run().StepUntil([&] { return On("ReplayPage"); }, 20)) << "the transition page ends in the replay";
    EXPECT_TRUE(game()->isReplay);
    EXPECT_FALSE(On("GamePage"));
    Click("Replay_Pause");
    EXPECT_TRUE(game()->replay->ispause);
    Click("Replay_Close");
    EXPECT_FALSE(game()->isReplay);
    EXPECT_FALSE(On("ReplayPage"));
    EXPECT_TRUE(On("GamePage"));
    EXPECT_TRUE(game()->player_die) << "the back page still runs";
    UntilBackOrOffer();
    EXPECT_FALSE(game()->player_die);
    // Four frames of 0.25 s make exactly one second, so the clock can be compared without a
    // tolerance.
    const float clock = game()->last_time;
    run().Step(4);
    EXPECT_EQ(game()->last_time, clock + 1) << "the clock runs again";
}

TEST_F(HudDeathTest, TheReplaySwitchOnTheReplayPageTurnsReplaysOff) {
    env().setReplay(true);
    Open("Playing");
    Touch();
    game()->replay->time.push_back(0);
    FallToDeath();
    ASSERT_TRUE(run().StepUntil([&] { return On("ReplayPage"); }, 20));
    Click("Replay_Switch_Off");
    EXPECT_FALSE(game()->isReplay);
    EXPECT_EQ(stored("replay"), "False");
}

TEST_F(HudDeathTest, WithNoLifeLeftTheReviveOfferGrowsInPriceAndDecliningEndsInTheCheckout) {
    // Enough for two revives but not a third: 150 - 100 leaves 50 coins, 12 - 5 leaves 7 diamonds,
    // and the next price is 10.
    env().setCash(150);
    env().setDiamond(12);
    Open("Playing");
    Touch();
    // Two of the three lives go here; the third death is the one that brings the offer.
    for (int death = 1; death <= 2; ++death) {
        FallToDeath();
        UntilBackOrOffer();
        ASSERT_FALSE(On("ResurrectionPage")) << "lives were left";
    }
    FallToDeath();
    UntilBackOrOffer();
    ASSERT_TRUE(On("ResurrectionPage"));
    EXPECT_EQ(eng::Time::timeScale(), 0) << "the game waits while the offer is open";
    EXPECT_FALSE(On("GamePage"));
    // Text looks a label up through the UI driver, with the path starting at HUD, while On
    // searches below the HUD object and leaves that part out.
    EXPECT_EQ(Text("HUD/ResurrectionPage/ReviveCoinCost"), "100");
    EXPECT_FALSE(On("ResurrectionPage/ReviveDiamondCost"));

    Click("Resurrection_Yes");
    EXPECT_EQ(env().Cash(), 50);
    // The revive gives a single life, so the very next death leads straight back to the offer.
    EXPECT_EQ(game()->life, 1);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(On("ResurrectionPage"));
    EXPECT_TRUE(On("GamePage"));
    run().Step(4);
    EXPECT_FLOAT_EQ(HeartAlpha(1), 1) << "heart 1 fades back in";

    FallToDeath();
    UntilBackOrOffer();
    ASSERT_TRUE(On("ResurrectionPage"));
    EXPECT_EQ(Text("HUD/ResurrectionPage/ReviveDiamondCost"), "5");
    EXPECT_FALSE(On("ResurrectionPage/ReviveCoinCost"));
    Click("Resurrection_Yes");
    EXPECT_EQ(env().Diamond(), 7);

    FallToDeath();
    UntilBackOrOffer();
    EXPECT_EQ(Text("HUD/ResurrectionPage/ReviveDiamondCost"), "10");
    // Seven diamonds do not cover ten: the shop opens on its diamond tab instead.
    Click("Resurrection_Yes");
    EXPECT_EQ(env().Diamond(), 7);
    EXPECT_TRUE(On("ShopDialog"));
    EXPECT_TRUE(On("ShopDialog/DiamondPage"));
    EXPECT_FALSE(On("ShopDialog/CoinPage"));
    Click("shop_quit");
    EXPECT_FALSE(On("ShopDialog"));

    // Taken just before declining, so the difference below is the checkout's reward alone.
    const int cash = env().Cash();
    Click("Resurrection_No");
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_TRUE(runner()->failed);
    EXPECT_TRUE(On("CheckoutPage"));
    EXPECT_TRUE(On("CheckoutPage/Band_failed"));
    EXPECT_FALSE(On("CheckoutPage/Band_win"));
    EXPECT_TRUE(On("CheckoutPage/Checkout_Restart"));
    EXPECT_FALSE(On("CheckoutPage/Checkout_Next"));
    const int reward = env().Cash() - cash;
    EXPECT_GE(reward, 10);
    EXPECT_LE(reward, 19);
    EXPECT_EQ(Text("HUD/CheckoutPage/coin_text"), "+" + std::to_string(reward));
    bool failedLogged = false;
    // One matching event among all those logged is enough.
    for (const auto& e : analytics.events()) failedLogged |= e.name == "Level_Play_Failed";
    EXPECT_TRUE(failedLogged);
}

TEST_F(HudDeathTest, RevivePricesRiseByFiveDiamondsUpToFifty) {
    // The first revive costs 100 coins; from the second on the price is 5 * (n - 1) diamonds, so n
    // = 10 gives 45 and n = 11 gives 50. The cap shows at n = 30, which would otherwise cost 145.
    const std::pair<int, int> prices[] = {{1, 100}, {2, 5}, {3, 10}, {10, 45}, {11, 50}, {30, 50}};
    for (auto [n, price] : prices) EXPECT_EQ(VexaResurrectionPage::Price(n), price) << n;
}

TEST_F(HudDeathTest, OnTheLowTierADeathFadesToBlackAndPlayGoesOn) {
    Open("Playing_low");
    Touch();
    FallToDeath();
    auto* fade = hud()->black.get();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->enabled());
    // Half a second in, the runner still counts as dead; by 1.25 s in total the fade has switched
    // itself off and play is back.
    run().StepSeconds(0.5f);
    EXPECT_TRUE(game()->player_die);
    run().StepSeconds(0.75f);
    EXPECT_FALSE(fade->enabled());
    EXPECT_FALSE(game()->player_die);
    EXPECT_EQ(game()->life, game()->c->life) << "no life is lost on the low tier";
}

}  // namespace
