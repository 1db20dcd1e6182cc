// The HUD's other pages through the real scenes: pause and settings, restart, the
// back key, the advert at every second checkout, the tutorial's end, the low tier's
// pause, the closing page after the last level, the unlock notice, the rating
// prompt and the boosters.
#include <gtest/gtest.h>

#include "level/replay/ReplayController.h"
#include "profile/info/Item.h"
#include "tests/ui/HudFixture.h"
#include "ui/hud/CheckoutPage.h"
#include "ui/widgets/dispear.h"

namespace {

// Paths given to On start below the HUD root ("SettingsPage"), while Text takes them with the root
// included ("HUD/SettingsPage/..."). Finish can be called from the title page as well as from a
// running level.
class HudPagesTest : public HudTest {
protected:
    // True only when the object and all its parents are active, so a page counts as closed when
    // its parent is hidden. A path that is not found also gives false, which means an EXPECT_FALSE
    // on a misspelt or renamed widget still passes.
    bool On(const std::string& path) {
        eng::Transform* t = hud()->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    // Waits out the restart's floating label (1 s of real time).
    void UntilRestarted() {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(run().StepUntil([&] { return !hud()->is_restart; }, 20));
    }
    void Finish() {
        // The touch starts the level from the title page. A test that has already touched skips
        // it, and after a restart gamestart is false again, so the touch is made once more.
        if (!game()->gamestart) Touch();
        RunToFinish();
    }
};

TEST_F(HudPagesTest, PauseStopsTheClockAndTheSettingsPageFlipsTheControls) {
    Open("Playing");
    Touch();
    run().StepSeconds(2);
    Click("Pause");
    EXPECT_TRUE(On("SettingsPage"));
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_EQ(host->count("showFeatureviewRect"), 1u);
    // The clock is read while paused and compared exactly. Two more seconds of frames must not
    // move it, and after the resume one second must add exactly 1 to this same value.
    const float clock = game()->last_time;
    run().StepSeconds(2);
    EXPECT_EQ(game()->last_time, clock);
    // Buttons of other pages are swallowed while the pause page is open.
    EXPECT_TRUE(On("SettingsPage"));

    // The label and the stored value flip together: "OFF" goes with 1 and "ON" with -1. Each click
    // must reach the store at once, with no wait for the page to close.
    EXPECT_EQ(Text("HUD/SettingsPage/Invert_Button/Invert_Text"), "OFF");
    Click("Invert_Button");
    EXPECT_EQ(env().Invert(), -1);
    EXPECT_EQ(stored("invert"), "-1");
    EXPECT_EQ(Text("HUD/SettingsPage/Invert_Button/Invert_Text"), "ON");
    Click("Invert_Button");
    EXPECT_EQ(stored("invert"), "1");
    EXPECT_EQ(Text("HUD/SettingsPage/Invert_Button/Invert_Text"), "OFF");

    Click("Help_Button");
    EXPECT_TRUE(On("HelpPage"));
    Click("help_close");
    EXPECT_FALSE(On("HelpPage"));

    Click("Resume_Button");
    EXPECT_FALSE(On("SettingsPage"));
    EXPECT_EQ(eng::Time::timeScale(), 1);
    run().StepSeconds(1);
    EXPECT_EQ(game()->last_time, clock + 1);

    // The level is paused a second time so that quitting starts from a time scale of 0. The scale
    // is global to the engine, so leaving without setting it back would load the next scene with
    // its time stopped.
    Click("Pause");
    Click("Quit_Button");
    EXPECT_EQ(eng::Time::timeScale(), 1) << "leaving resumes the game's time";
    EXPECT_EQ(loadingTarget(), "GameList");
}

TEST_F(HudPagesTest, ARestartSpendsEnergyPlaysItsLabelEvenWhilePausedAndReturnsToTheTitle) {
    // One point pays for exactly one restart: the first takes it from 1 to 0, and the second
    // attempt below finds nothing to spend.
    env().setPower(1);
    Open("Playing");
    Touch();
    run().StepSeconds(3);
    Click("Pause");
    Click("Restart_Button");
    EXPECT_EQ(env().Power(), 0);
    EXPECT_TRUE(hud()->is_restart);
    // The level's time scale is still 0 here, so a label driven by game time would never finish
    // and is_restart would stay set.
    EXPECT_TRUE(hud()->koutili->enabled()) << "the -1 label runs on real time while the game is paused";
    // Clicks wait while the label plays.
    Click("Resume_Button");
    // The resume click was ignored. Had it been taken, the settings page would have closed before
    // the restart was done.
    EXPECT_TRUE(On("SettingsPage"));
    UntilRestarted();
    EXPECT_FALSE(On("SettingsPage"));
    EXPECT_TRUE(On("TipsPage"));
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(game()->gamestart);
    // The three seconds played before the pause are gone: the new attempt counts from zero, and
    // not until the next touch.
    EXPECT_EQ(game()->last_time, 0);

    // No energy left: the energy tab of the shop opens and nothing restarts.
    Touch();
    Click("Pause");
    Click("Restart_Button");
    EXPECT_FALSE(hud()->is_restart);
    EXPECT_TRUE(On("ShopDialog/EnergyPage"));
    EXPECT_FALSE(On("ShopDialog/CoinPage"));
    // The refused restart leaves the running attempt as it was, so the player can come back from
    // the shop and go on.
    EXPECT_TRUE(game()->gamestart);
}

TEST_F(HudPagesTest, EverySecondCheckoutAsksForAnAdvert) {
    // Two "Next" clicks and one restart each cost a point, so the walk needs three of these five.
    // With fewer than three, the energy shop would open instead of the next level.
    env().setPower(5);
    Open("Playing");
    std::vector<size_t> adverts;
    // Notes how many adverts have been asked for in total by the time each checkout is open. The
    // numbers are compared in one go at the end of the test.
    auto checkout = [&] {
        EXPECT_TRUE(On("CheckoutPage"));
        adverts.push_back(host->count("showAds"));
    };
    // Two wins, each left by "Next" through the loading screen into the next level.
    for (int level = 1; level <= 2; ++level) {
        Finish();
        checkout();
        Click("Checkout_Next");
        run().Step(1);
        ASSERT_EQ(run().activeSceneName(), "Loading");
        // The scene's name alone is not enough: the lines after this use the controller, so the
        // wait also asks for game() to be non-null.
        ASSERT_TRUE(run().StepUntil([&] { return run().activeSceneName() == "Playing" && game(); }, 40));
        run().Step(1);
        EXPECT_EQ(env().Lv(), level + 1);
    }
    // A failure, then a restart from its checkout and a win in the same level.
    Touch();
    // With one life left, a single fall uses up the attempt and brings the revive offer. Declining
    // it leads to the failed checkout.
    game()->life = 1;
    FallToDeath();
    ASSERT_TRUE(run().StepUntil([&] { return On("ResurrectionPage"); }, 40));
    Click("Resurrection_No");
    checkout();
    Click("Checkout_Restart");
    UntilRestarted();
    EXPECT_FALSE(On("CheckoutPage"));
    Finish();
    checkout();
    // Running totals, not one flag per checkout: 0 at the first win, 1 at the second, still 1 at
    // the failure, 2 at the last win. So failures count as checkouts too, and neither a scene
    // change nor a restart sets the count back.
    EXPECT_EQ(adverts, (std::vector<size_t>{0, 1, 1, 2}));
}

TEST_F(HudPagesTest, TheBackKeyPausesDeclinesTheReviveAndLeavesFromTheCheckout) {
    Open("Playing");
    Touch();
    Back();
    EXPECT_TRUE(On("SettingsPage"));
    EXPECT_EQ(eng::Time::timeScale(), 0);
    Back();
    EXPECT_FALSE(On("SettingsPage"));
    EXPECT_EQ(eng::Time::timeScale(), 1);

    // While the host shows a full-screen advert, the back key only closes it.
    host->answer("isFullScreenSmallIsShowing", true);
    // The level is running and no page is open, so without the advert this press would pause, as
    // the first one above did. The settings page staying shut shows that the advert took the
    // press.
    Back();
    EXPECT_EQ(host->count("hideAds"), 1u);
    EXPECT_FALSE(On("SettingsPage"));
    // The host must stop reporting the advert, or the later presses would go to closing it and
    // never reach the revive page.
    host->answer("isFullScreenSmallIsShowing", false);

    // The controller's lives and the HUD's row are set separately; both get 1 here so that they
    // agree before the fall.
    game()->life = 1;
    hud()->setLife(1);
    FallToDeath();
    ASSERT_TRUE(run().StepUntil([&] { return On("ResurrectionPage"); }, 40));
    Back();  // declines, as "Resurrection_No" does
    EXPECT_FALSE(On("ResurrectionPage"));
    EXPECT_TRUE(On("CheckoutPage/Band_failed"));
    EXPECT_EQ(eng::Time::timeScale(), 1);

    // The same key has a different job on the checkout: here it leaves for the level list and does
    // not open the pause page.
    Back();
    EXPECT_EQ(loadingTarget(), "GameList");
}

TEST_F(HudPagesTest, TheBackKeyEndsAReplayAndWaitsOutARestart) {
    env().setReplay(true);
    env().setPower(3);
    Open("Playing");
    Touch();
    game()->replay->time.push_back(0);
    FallToDeath();
    // The replay begins some time after the fall, so the test waits for the flag before it presses
    // back to end it.
    ASSERT_TRUE(run().StepUntil([&] { return game()->isReplay; }, 20));
    Back();
    EXPECT_FALSE(game()->isReplay);
    EXPECT_FALSE(On("ReplayPage"));

    // Ending the replay does not finish the death. The pause below waits until the player is alive
    // again.
    ASSERT_TRUE(run().StepUntil([&] { return !game()->player_die; }, 40));
    Click("Pause");
    Click("Restart_Button");
    Back();
    EXPECT_TRUE(hud()->is_restart);
    // The scale tells the two outcomes apart: on an ordinary pause page the back key would resume
    // and set it to 1.
    EXPECT_EQ(eng::Time::timeScale(), 0) << "the back key does nothing during a restart";
}

TEST_F(HudPagesTest, NextWithoutEnergyOpensTheEnergyShopAndBackLeaves) {
    Open("Playing");
    Finish();
    // Emptied only after the win, so that the "Next" click is the first thing to meet the lack of
    // energy.
    env().setPower(0);
    Click("Checkout_Next");
    EXPECT_TRUE(On("ShopDialog/EnergyPage"));
    // An empty target means that no scene change has been asked for; the player is still on the
    // checkout behind the shop.
    EXPECT_EQ(loadingTarget(), "");
    bool logged = false;
    // Looks through all recorded events, since others may come before or after it. The parameter
    // is tested for presence before it is read, so an event without a type is passed over.
    for (const auto& e : analytics.events())
        logged |= e.name == "Shop_Open" && e.param("type") && *e.param("type") == "Powerless";
    EXPECT_TRUE(logged);
    Click("shop_quit");
    Click("Checkout_Back");
    EXPECT_EQ(loadingTarget(), "GameList");
}

// Follows the tutorial's fixed order after the finish: the checkout without "Next", the end page,
// the reminder question, and then "Next". Each step opens only when the one before is done, so the
// clicks cannot be reordered.
TEST_F(HudPagesTest, TheTutorialShowsThreeStarsCreditsNothingAndAsksAboutReminders) {
    Open("Noviceguidance");
    EXPECT_EQ(Text("HUD/TipsPage/Title"), "Welcome to Tavrix!");
    Touch();
    EXPECT_TRUE(On("GamePage/Hint"));
    const int cash = env().Cash();
    RunToFinish();
    EXPECT_TRUE(On("CheckoutPage"));
    EXPECT_EQ(env().Cash(), cash);
    EXPECT_EQ(host->count("showAds"), 0u);
    EXPECT_FALSE(On("CheckoutPage/Checkout_Next"));
    for (const char* row : {"time_text", "time_caption", "coin_text", "ModeIcon"})
        EXPECT_FALSE(On(std::string("CheckoutPage/") + row)) << row << ": the tutorial is neither timed nor paid";
    // Only the key's presence is checked, not its value.
    EXPECT_TRUE(stored("Novice").has_value()) << "the tutorial is finished";
    // A stray touch on the page does not leave the level.
    Click("Dim");
    EXPECT_EQ(loadingTarget(), "");

    ASSERT_TRUE(run().StepUntil([&] { return On("EndTips"); }, 40)) << "3 s after the stars the end page opens";
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(On("CheckoutPage/StarRow/star_b_" + std::to_string(k)));
    Click("end_tips_confirm");
    EXPECT_FALSE(On("EndTips"));
    EXPECT_TRUE(On("NotifacationPage"));
    Click("Notifacation_on");
    EXPECT_EQ(stored("notifacation"), "True");
    EXPECT_EQ(host->count("Notification"), 1u);
    // This button was hidden when the checkout opened; answering the reminder question is what
    // brings it out.
    EXPECT_TRUE(On("CheckoutPage/Checkout_Next"));
    Click("Checkout_Next");
    EXPECT_EQ(loadingTarget(), "GameList");
}

TEST_F(HudPagesTest, TheBackKeyDoesNothingOnTheTutorial) {
    Open("Noviceguidance");
    Touch();
    Back();
    // Neither effect of the key seen in ordinary levels may happen here: a scale of 0 would mean a
    // pause, a loading target would mean leaving.
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(loadingTarget(), "");
}

TEST_F(HudPagesTest, TheLowTierPausesWithItsOwnPageAndTheBackKey) {
    Open("Playing_low");
    Touch();
    Click("Pause");
    EXPECT_TRUE(On("LowPausePage"));
    EXPECT_EQ(eng::Time::timeScale(), 0);
    Click("Resume");
    EXPECT_FALSE(On("LowPausePage"));
    EXPECT_EQ(eng::Time::timeScale(), 1);
    // The button and the back key must lead to the same page, and a second press of the key must
    // close it again.
    Back();
    EXPECT_TRUE(On("LowPausePage"));
    Back();
    EXPECT_FALSE(On("LowPausePage"));
    Click("Pause");
    Click("Quit");
    EXPECT_EQ(loadingTarget(), "GameList");
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

// Wins the last level three times. The first win pays 500 diamonds and 5000 coins, the second pays
// nothing within the same run, and the third, after a restart, shows that the stored flag and not
// only memory holds the gift back.
TEST_F(HudPagesTest, TheLastLevelsGiftIsPaidOnceAcrossWinsAndARestart) {
    struct Win {
        bool restartFirst;
        int diamondsGained, coinsGained;
        bool giftShown;
    };
    const Win wins[] = {{false, 500, 5000, true}, {false, 0, 0, false}, {true, 0, 0, false}};
    for (const Win& w : wins) {
        SCOPED_TRACE(w.restartFirst ? "after a restart" : "same run");
        if (w.restartFirst) {
            Close();
            restart();
            host->answer("isFullScreenSmallIsShowing", false);
        }
        // Scene 4, level 10 is the last level. It is set again in each round, so all three wins
        // start from the same place.
        env().setScene(4);
        env().setLv(10);
        Open("Playing");
        // The balances are read after the scene is open and before the win, so the differences
        // below hold only what the win paid.
        const int diamonds = env().Diamond(), cash = env().Cash();
        Finish();
        EXPECT_TRUE(On("LastLevelPage"));
        EXPECT_FALSE(On("CheckoutPage"));
        EXPECT_EQ(env().Diamond(), diamonds + w.diamondsGained);
        EXPECT_EQ(env().Cash(), cash + w.coinsGained);
        EXPECT_EQ(On("LastLevelPage/Gift"), w.giftShown);
        EXPECT_EQ(Text("HUD/LastLevelPage/Text"),
                  w.giftShown ? "You have finished every level.\nA gift for you:"
                              : "You have finished every level again.\nThe gift was yours the first time.");
    }
    EXPECT_EQ(stored("last_level_gift"), "True");
    Click("End_Complete");
    EXPECT_EQ(loadingTarget(), "Main");
}

TEST_F(HudPagesTest, AWinThatOpensASceneShowsTheNotice) {
    // Seeded before the scene opens. A plain win gives two stars and the star picked up below
    // makes three: 18 + 3 = 21, which passes the mark of 20.
    seed("star_num", "18");  // scene 2 opens at 20 stars
    Open("Playing");
    Touch();
    game()->getStar();
    RunToFinish();
    EXPECT_TRUE(On("UnlockTips"));
    EXPECT_EQ(Text("HUD/UnlockTips/unlock_text"), "You have collected 21");
    EXPECT_EQ(Text("HUD/UnlockTips/unlock_text2"), "Scene 2 has been unlocked");
    Click("unlock_scene_yes");
    EXPECT_FALSE(On("UnlockTips"));
    // The notice lies over the checkout; closing it must leave the checkout open beneath.
    EXPECT_TRUE(On("CheckoutPage"));
}

TEST_F(HudPagesTest, TheRatingPromptComesOnceAfterLevelThree) {
    env().setLv(3);
    Open("Playing");
    Finish();
    EXPECT_TRUE(On("RatePage"));
    // The flag is stored when the prompt appears, before any button is pressed, so ignoring the
    // prompt also counts as having seen it.
    EXPECT_EQ(stored("rate"), "True");
    Click("Rate_Open");
    EXPECT_EQ(host->count("rate"), 1u);
    EXPECT_FALSE(On("RatePage"));
    // Back to level 3, so the second win meets the same condition as the first and only the flag
    // can hold the prompt back.
    env().setLv(3);
    Open("Playing");
    Finish();
    EXPECT_FALSE(On("RatePage"));
}

TEST_F(HudPagesTest, TheBoosterButtonAndTheBoosterShop) {
    // Enough for one booster of the first kind at 500, which leaves 100. That is too little for
    // the second kind at 2000, so one balance covers both a purchase and a refusal.
    env().setCash(600);
    Open("Playing");
    // The booster tutorial's hint goes when the booster shop opens, for good.
    EXPECT_TRUE(On("TipsPage/BoosterHint"));
    Click("ItemShopOpen");
    EXPECT_TRUE(On("ItemShop"));
    // The hint is given one frame to go after the shop has opened.
    run().Step(1);
    EXPECT_FALSE(On("TipsPage/BoosterHint"));
    EXPECT_TRUE(stored("yindaodaoju").has_value());

    EXPECT_EQ(Text("HUD/ItemShop/item_row1/shuliang"), "1");
    // The full path picks the row, since the rows have buttons of the same name.
    Click("HUD/ItemShop/item_row1/buy_item");
    EXPECT_EQ(env().Cash(), 100);
    EXPECT_EQ(Text("HUD/ItemShop/item_row1/shuliang"), "2");
    // Boosters 2 cost 2000 coins: the coin tab of the shop opens instead.
    Click("HUD/ItemShop/item_row2/buy_item");
    EXPECT_TRUE(On("ShopDialog/CoinPage"));
    Click("shop_quit");
    Click("HUD/ItemShop/item_row2/item_information");
    EXPECT_TRUE(On("ItemInfoBox"));
    EXPECT_EQ(Text("HUD/ItemInfoBox/InfoName"), "Shield");
    Click("item_tips_ok");
    EXPECT_FALSE(On("ItemInfoBox"));
    // A click on the row itself chooses that booster and stores the choice; buying is a separate
    // button.
    Click("item_row3");
    EXPECT_EQ(env().Item(), 3);
    EXPECT_EQ(stored("daojujilu"), "3");
    // Back to the first kind, the one bought above. The button in the level uses the chosen
    // booster: 1 owned + 1 bought - 1 used = 1 at the end.
    Click("item_row1");
    Click("ItemShop_Close");
    EXPECT_FALSE(On("ItemShop"));

    Touch();
    EXPECT_TRUE(On("GamePage/BoosterCorner/daoju"));
    Click("daoju");
    EXPECT_FALSE(On("GamePage/BoosterCorner/daoju")) << "used once per attempt";
    EXPECT_EQ(env().getItem(1)->count, 1);
}

}  // namespace
