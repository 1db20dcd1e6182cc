// A level through the real HUD: the title page, the first touch, the clock and the
// lives row, the finish, the checkout with its coin reward, and the advert at every
// second checkout.
#include <gtest/gtest.h>

#include "engine/ui/UISprite.h"
#include "profile/constant/MyAchievement.h"
#include "tests/ui/HudFixture.h"
#include "ui/hud/CheckoutPage.h"

namespace {

class HudPlayTest : public HudTest {
protected:
    bool ActiveSelf(const std::string& path) {
        eng::GameObject* g = FindAny(path);
        return g && g->activeInHierarchy();
    }
    // Active or not, by slash path from the HUD.
    eng::GameObject* FindAny(const std::string& path) {
        eng::Transform* t = hud()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    float StarAlpha(int k) {
        eng::GameObject* g = FindAny("CheckoutPage/StarRow/star_b_" + std::to_string(k) + "/star_a_" + std::to_string(k));
        return g && g->activeInHierarchy() ? g->GetComponent<eng::ui::UISprite>()->alpha() : -1;
    }
};

TEST_F(HudPlayTest, ALevelFromTheFirstTouchToTheFinishAndTheCheckout) {
    Open("Playing");
    EXPECT_EQ(Text("HUD/TipsPage/Title"), "Scene 1 - 1");
    EXPECT_EQ(Text("HUD/TipsPage/Subtitle"), "Time Limit 02:00");
    EXPECT_FALSE(ActiveSelf("GamePage"));

    Touch();
    EXPECT_FALSE(ActiveSelf("TipsPage"));
    EXPECT_EQ(Text("HUD/GamePage/Clock/TimeTecorder"), "02:00");
    // Character 1 has three lives: three hearts over three frames.
    for (int k = 1; k <= 10; ++k) {
        const bool shown = (k <= 3) || (k >= 6 && k <= 8);
        EXPECT_EQ(ActiveSelf("GamePage/Lives/life_" + std::string(k < 10 ? "0" : "") + std::to_string(k)), shown) << k;
    }
    EXPECT_TRUE(Shown("daoju")) << "one booster of kind 1 is owned";

    run().StepSeconds(30);
    EXPECT_EQ(Text("HUD/GamePage/Clock/TimeTecorder"), "01:30");
    const int cash = env().Cash();
    RunToFinish();

    EXPECT_TRUE(ActiveSelf("CheckoutPage"));
    EXPECT_FALSE(ActiveSelf("GamePage"));
    EXPECT_EQ(Text("HUD/CheckoutPage/time_text"), "00:30");
    EXPECT_EQ(Text("HUD/CheckoutPage/time_caption"), "Time");
    // Scene 1, 120 s allowed, 30 s used, two stars: 20 + floor(100 x 20 / 120) = 36.
    EXPECT_EQ(Text("HUD/CheckoutPage/coin_text"), "+36");
    EXPECT_EQ(env().Cash(), cash + 36);
    EXPECT_EQ(stored("cash"), std::to_string(cash + 36));
    EXPECT_TRUE(ActiveSelf("CheckoutPage/Band_win"));
    EXPECT_FALSE(ActiveSelf("CheckoutPage/Band_failed"));
    EXPECT_TRUE(ActiveSelf("CheckoutPage/Checkout_Next"));
    EXPECT_FALSE(ActiveSelf("CheckoutPage/Checkout_Restart"));

    // The two won stars pop in 0.1 s and 0.9 s after the first is placed, which waits
    // for the page's run-once anchor to finish its five runs; the third stays out.
    EXPECT_EQ(StarAlpha(1), 0);
    run().StepSeconds(2.5f);
    EXPECT_EQ(StarAlpha(1), 1);
    EXPECT_EQ(StarAlpha(2), 1);
    EXPECT_EQ(StarAlpha(3), -1);

    env().setPower(5);
    Click("Checkout_Next");
    EXPECT_EQ(loadingTarget(), "Playing");
    EXPECT_EQ(env().Lv(), 2);
    EXPECT_EQ(env().Power(), 4) << "the next level costs one energy point";
    run().Step(1);
    EXPECT_EQ(run().activeSceneName(), "Loading");
}

// The coins of a win for a table of scenes, target times, times used and stars.
TEST_F(HudPlayTest, TheWinRewardFollowsTheTimeUsed) {
    struct Case {
        int scene, target;
        float used;
        bool bonus;
        int stars, coins;
    };
    const Case cases[] = {
        {1, 60, 30.5f, true, 3, 43},   // 20 + 13 + 10 for three stars
        {1, 60, 30.5f, false, 2, 33},
        {1, 60, 0.5f, false, 2, 43},   // an instant finish: 20 + floor(69.5 x 20 / 60) = 23
        {3, 30, 30, true, 2, 126},     // on the target: floor(10 x 20 / 30) = 6, and no time star
        {4, 60, 75, true, 2, 170},     // 15 s over: no time bonus
        {4, 60, 61, false, 1, 173},    // 1 s over: floor(9 x 20 / 60) = 3
        {2, 100, 50, true, 3, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + ", " + std::to_string(c.used) + " of " +
                     std::to_string(c.target) + " s");
        env().setScene(c.scene);
        Open("Playing");
        Touch();
        game()->current_time = c.target;
        game()->last_time = c.used;
        if (c.bonus) game()->getStar();
        const int cash = env().Cash();
        const int free = Corvel::Constant::MyAchievement::GetInstance().Get_free_coins();
        RunToFinish();
        EXPECT_EQ(game()->star_num, c.stars);
        EXPECT_EQ(Text("HUD/CheckoutPage/coin_text"), "+" + std::to_string(c.coins));
        EXPECT_EQ(env().Cash(), cash + c.coins);
        EXPECT_EQ(Corvel::Constant::MyAchievement::GetInstance().Get_free_coins(), free + c.coins);
        EXPECT_EQ(CheckoutPage::WinReward(c.scene, c.target, c.used, c.stars), c.coins);
    }
}

}  // namespace
