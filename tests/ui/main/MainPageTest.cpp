// The main menu through the real scene "Main": the advert of a run's first entry,
// the roads into play, the settings switches, the back key and the more-games dot.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "level/audio/AudioManager.h"
#include "profile/info/Level.h"
#include "profile/info/Scene.h"
#include "tests/ui/main/MainFixture.h"
#include "ui/common/UiTree.h"
#include "ui/route/VexaClick.h"

namespace {

// Enters the real menu scene, presses its widgets by name and compares the result with what is
// active on screen, what the scripted host was called for and what the profile stored. EnterMain()
// begins a visit. A restart() before it ends the run, so the next visit works from the stored
// profile and not from values still in memory. Host answers, screen size and profile flags that
// the menu depends on are therefore set after restart() and before EnterMain(). Tests with a case
// table reuse one profile across their rows, so the order of the rows can matter.
class MainPageTest : public MainTest {};

TEST_F(MainPageTest, OnlyTheFirstEntryOfARunShowsAnAdvert) {
    EnterMain();
    EXPECT_EQ(host->count("showAds"), 1u);
    EXPECT_FALSE(env().first_ads);
    Open("Main");
    // The host's call record is never cleared in this test, so these counts are running totals:
    // still 1 after the second entry, then 2 in the next run.
    EXPECT_EQ(host->count("showAds"), 1u) << "a later entry in the same run shows none";
    restart();
    EnterMain();
    EXPECT_EQ(host->count("showAds"), 2u) << "the next run's first entry shows one again";
}

TEST_F(MainPageTest, PlayAndEndlessTakeTheirRoadThroughTheLoadingScreen) {
    struct Case {
        const char* name;
        int androidVersion;
        bool tutorialDone;
        const char* want;
    };
    // The row with the finished tutorial has to stay last. Nothing in the loop undoes
    // NoviceguidanceFinish(), and the two rows before it need a player who has not done the
    // tutorial.
    const Case cases[] = {
        {"a new player above version 11 starts with the tutorial", 12, false, "Noviceguidance"},
        {"a new player on version 11 goes to the level list", 11, false, "GameList"},
        {"a player past the tutorial goes to the level list", 12, true, "GameList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        host->answer("getAndroidVersion", int32_t{c.androidVersion});
        if (c.tutorialDone) env().NoviceguidanceFinish();
        // Clears the target left by the row before. The last two rows both want "GameList", so
        // without this a click that did nothing in the third row would still pass.
        Qv::Scenes::SceneManager::GetInstance()->SetSceneParams("Loading", nullptr);
        EnterMain();
        // The date award page may lie over the menu on entry; it is closed if it is there, so that
        // the click on Play is not made behind it.
        if (On("DateAwardPage")) Click("DateAwardPage_Quit");
        // Set to true beforehand so that the check below proves Play switches endless mode off,
        // and not merely that it was off already.
        env().endless = true;
        Click("level");
        EXPECT_EQ(loadingTarget(), c.want);
        EXPECT_FALSE(env().endless);
        run().Step(1);
    }
}

TEST_F(MainPageTest, EndlessOpensOnlyOnTheHighTierOnceTheFirstSceneIsComplete) {
    EnterMain();
    Click("endless");
    EXPECT_TRUE(On("endless_tips")) << "scene 1 is not complete";
    // A refused click must not start a loading either; an empty target shows that the tips page
    // was its whole effect.
    EXPECT_TRUE(loadingTarget().empty());
    Click("Tips_Ok");
    EXPECT_FALSE(On("endless_tips"));

    auto completeSceneOne = [&] {
        auto* s = env().getScene(1);
        s->complete = 1023;
        // Saved, because the restart() that follows drops the profile in memory and the next entry
        // has to find scene 1 complete in the store.
        s->save();
    };
    completeSceneOne();
    restart();
    // Version 11 with an 800 x 480 screen gives the low tier. Both are in place before the scene
    // is entered.
    host->answer("getAndroidVersion", int32_t{11});
    SysInfoManager::setScreenSize([] { return std::pair<int, int>{800, 480}; });
    EnterMain();
    // Scene 1 is complete by now, so once the low tier is confirmed here, the tips page below can
    // have no other cause than the tier. Without this check the cause would be open.
    ASSERT_FALSE(SysInfoManager::SysLevelHigh());
    Click("endless");
    EXPECT_TRUE(On("endless_tips")) << "the low tier has no endless mode";

    restart();
    // Version 12 is above the limit of 11, and scene 1 is still complete from the store, so both
    // conditions hold and the click goes through to the character choice.
    host->answer("getAndroidVersion", int32_t{12});
    EnterMain();
    Click("endless");
    EXPECT_TRUE(env().endless);
    EXPECT_EQ(loadingTarget(), "Character");
}

TEST_F(MainPageTest, EverySettingsSwitchIsWrittenAndReadBack) {
    struct Case {
        const char* button;
        const char* key;
        const char* before;  // the label of a new player's setting
        const char* stored;  // the stored text after one click
    };
    // The switches do not share one stored form: three write "True" or "False", while the flip
    // switch writes a sign, 1 for OFF and -1 for ON. The sound switch alone starts at ON, so its
    // first click stores "False".
    const Case cases[] = {
        {"Sound_Switch", "voice", "ON", "False"},
        {"Flip_Switch", "invert", "OFF", "-1"},
        {"Reminder_Switch", "notifacation", "OFF", "True"},
        {"Replay_Switch", "replay", "OFF", "True"},
    };
    EnterMain();
    Click("Settings_Button");
    ASSERT_TRUE(On("SettingsPage"));
    EXPECT_EQ(host->count("showFeatureviewRect"), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string text = std::string("SettingsPage/") + c.button + "/State";
        EXPECT_EQ(Text(text), c.before);
        Click(c.button);
        EXPECT_EQ(stored(c.key), c.stored);
        // The label has to differ from the one before the click; comparing for a change lets one
        // check serve switches that start at ON and at OFF.
        EXPECT_NE(Text(text), c.before);
    }
    EXPECT_FALSE(AudioManager::Instance()->toggle) << "the sound switch silences the sound facade too";
    // The getters are checked next to the stored text, because the running game reads these values
    // and a switch that wrote just the store would take effect after a restart.
    EXPECT_FALSE(env().Voice());
    EXPECT_EQ(env().Invert(), -1);
    EXPECT_TRUE(env().Notifacation());
    EXPECT_TRUE(env().Replay());

    restart();
    EnterMain();
    Click("Settings_Button");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_NE(Text(std::string("SettingsPage/") + c.button + "/State"), c.before) << "read back from the store";
    }
    // A second click returns the value from -1 to 1, so the switch flips the sign both ways and
    // does not simply write -1.
    Click("Flip_Switch");
    EXPECT_EQ(stored("invert"), "1");
    EXPECT_EQ(Text("SettingsPage/Flip_Switch/State"), "OFF");
    Click("Settings_Quit");
    EXPECT_FALSE(On("SettingsPage"));
}

TEST_F(MainPageTest, TheBackKeyClosesTheTopmostOverlayThenAsksToQuit) {
    EnterMain();
    ASSERT_FALSE(On("Exitpanel"));
    Back();
    EXPECT_TRUE(On("Exitpanel"));
    Back();
    EXPECT_FALSE(On("Exitpanel")) << "pressed again, it closes the confirmation";

    Click("Settings_Button");
    Click("Help_button");
    ASSERT_TRUE(On("Hlep"));
    // Opening the settings has already called showFeatureviewRect once. Clearing the record makes
    // the count of 1 below belong to the return from the help page.
    host->clearCalls();
    Back();
    EXPECT_FALSE(On("Hlep"));
    EXPECT_TRUE(On("SettingsPage")) << "only the help page closes";
    EXPECT_EQ(host->count("showFeatureviewRect"), 1u);
    Click("Credit_button");
    Back();
    EXPECT_FALSE(On("Credit"));
    EXPECT_TRUE(On("SettingsPage"));
    Back();
    EXPECT_FALSE(On("SettingsPage"));
    EXPECT_EQ(host->count("hideFeatureview"), 1u);

    // While the host reports a full-screen advert, the back key goes to hideAds and stops there,
    // ahead of the quit question. The answer is set back to false afterwards, or the next Back()
    // would again be spent on the advert.
    host->answer("isFullScreenSmallIsShowing", true);
    Back();
    EXPECT_EQ(host->count("hideAds"), 1u);
    EXPECT_FALSE(On("Exitpanel")) << "an advert showing is all the back key closes";
    host->answer("isFullScreenSmallIsShowing", false);

    Back();
    Click("Exit_NO_button");
    EXPECT_FALSE(On("Exitpanel"));
    Back();
    Click("Exit_YES_button");
    EXPECT_TRUE(run().engine().quitRequested());
}

TEST_F(MainPageTest, TheMoreGamesDotShowsAfterTheGuidanceUntilTheFirstPress) {
    EnterMain();
    EXPECT_FALSE(On("hongdian")) << "gone during the menu guidance";
    // The button works without its dot: the host is asked for more games, but the "MoreGame" key
    // stays unwritten. Were it written here, the dot could not appear once the guidance has ended.
    Click("MoreGame");
    EXPECT_EQ(host->count("moreGames"), 1u);
    EXPECT_FALSE(stored("MoreGame")) << "no dot, no key";

    env().yindaojiesu();
    restart();
    EnterMain();
    ASSERT_TRUE(On("hongdian"));
    Click("MoreGame");
    EXPECT_EQ(stored("MoreGame"), "1");
    // The key is stored by the click itself, whereas the dot is checked after one more frame.
    run().Step(1);
    EXPECT_FALSE(On("hongdian"));
    restart();
    EnterMain();
    EXPECT_FALSE(On("hongdian"));
}

TEST_F(MainPageTest, TheMenuGuidancePointsAtPlayUntilItEnds) {
    EnterMain();
    ASSERT_TRUE(On("Home/MenuGuide/Pointer/Arrow"));
    eng::GameObject* root = UiTree::FindInScene("UI Root");
    ASSERT_TRUE(root);
    // Both positions come from transforms under different parents, so position() is compared and
    // not an offset within the parent.
    const eng::Vector3 play = root->transform()->Find("Home/level")->position();
    const eng::Vector3 arrow = root->transform()->Find("Home/MenuGuide/Pointer/Arrow")->position();
    EXPECT_NEAR(arrow.y, play.y, 0.01f) << "level with the Play button";
    EXPECT_LT(arrow.x, play.x) << "pointing at it from the left";

    env().yindaojiesu();
    restart();
    EnterMain();
    // The search also finds inactive objects, so a null result means that the guide is no longer
    // in the scene, not that it is merely hidden.
    EXPECT_FALSE(UiTree::FindInScene("MenuGuide")) << "gone for good once the guidance ended";
}

TEST_F(MainPageTest, NoShippedWidgetCarriesTheDevelopersUnlockButton) {
    EnterMain();
    eng::GameObject* root = eng::GameObject::Find("UI Root");
    ASSERT_TRUE(root);
    for (eng::GameObject* g : UiTree::Preorder(root)) EXPECT_EQ(g->name().find("zuobi"), std::string::npos) << g->name();

    // The code behind it still does what it did, for a build that places one.
    auto* button = new eng::GameObject("zuobi");
    // The page's handler is called directly with a bare object of that name, so neither a picture
    // nor a pointer click is needed.
    auto* ev = button->AddComponent<VexaClick>();
    const int diamonds = env().Diamond();
    EXPECT_TRUE(page()->ButtonClick(ev));
    EXPECT_TRUE(page()->ButtonClick(ev));
    // Two presses add 9999 diamonds each, 19998 together, so a repeated press pays again.
    EXPECT_EQ(env().Diamond(), diamonds + 19998);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(env().getScene(s)->have, 1);
        for (int l = 1; l <= 10; ++l) EXPECT_EQ(env().getLevel(l, s)->have, 1);
    }
}

}  // namespace

TEST_F(MainPageTest, HelpNamesTheKeysOnTheDesktopAndTheHalvesOnATouchScreen) {
    EnterMain();
    Click("Settings_Button");
    struct Case {
        bool touch;
        int invert;
        const char* says;
    };
    // The row without touch comes first, since the loop never switches the pointer back from the
    // screen. With invert at 1 the left half runs and the right half jumps; -1 swaps the halves.
    const Case cases[] = {
        {false, 1, "Hold Right or D to run, Left or A to walk back"},
        {true, 1, "Slide your thumb on the left half to run or crouch.\nTap the right half to jump."},
        {true, -1, "Slide your thumb on the right half to run or crouch.\nTap the left half to jump."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        if (c.touch) {
            // A finger on the screen (on the settings page's shade, which takes it).
            run().input().setSource(eng::PointerSource::Screen);
            run().Tap({20, 20});
            run().Step(2);
        }
        // Changed while the help page is closed, so each opening has to show the text for the
        // current setting and pointer.
        env().setInvert(c.invert);
        Click("Help_button");
        ASSERT_TRUE(On("Hlep"));
        EXPECT_NE(Text("Hlep/Text").find(c.says), std::string::npos) << Text("Hlep/Text");
        Click("help_close");
        EXPECT_FALSE(On("Hlep"));
    }
}
