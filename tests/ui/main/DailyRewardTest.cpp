// The daily reward through the real scene "Main" across simulated days: the
// streak of online entries, the seven tiles and their rewards, the day-seven cloth
// and the "other_week" rule, the offline text, and its independence from the first
// video bonus of a day.
#include <gtest/gtest.h>

#include "engine/ui/TweenScale.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UiDriver.h"
#include "profile/host/testAndroid.h"
#include "profile/info/Clothes.h"
#include "tests/ui/main/MainFixture.h"
#include "ui/main/VexaDateRewardItem.h"

namespace {

class DailyRewardTest : public MainTest {
protected:
    // A new run of the game on that server day, past the tutorial.
    void EnterOn(int32_t yyyymmdd) {
        // The restart keeps what is stored, so the streak carries over from one call to the next.
        // The date and the finished tutorial must be in place before the scene is entered, because
        // entering works out the streak and decides whether the overlay opens.
        restart();
        ServerDate(yyyymmdd);
        env().NoviceguidanceFinish();
        EnterMain();
    }
    // Looks the tile up afresh, since each entry builds the scene anew and a pointer from an
    // earlier entry must not be kept. Gives null when no object has that name or it carries no
    // reward component.
    VexaDateRewardItem* Tile(int day) {
        eng::GameObject* g = UiTree::FindByName(eng::GameObject::Find("UI Root"), std::to_string(day));
        return g ? g->GetComponent<VexaDateRewardItem>() : nullptr;
    }
    std::string TilePath(int day) { return "DateAwardPage/Tiles/" + std::to_string(day); }
    void Claim(int day) { Click(TilePath(day) + "/Claim/get_daily_reward"); }
    // A click on the tile's claim; false when it takes no clicks.
    bool TryClaim(int day) { return eng::ui::UiDriver::Click(Path(TilePath(day) + "/Claim/get_daily_reward")); }
};

TEST_F(DailyRewardTest, TheStreakOfOnlineDaysPicksTheTileAndEachTilePaysOnce) {
    // Coins for days one to six, with day n at index n - 1. Day seven has no entry because it
    // gives the cloth.
    const int coins[] = {150, 300, 400, 500, 600, 800};
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        EnterOn(20260500 + day);
        EXPECT_TRUE(On("DateAwardPage")) << "a waiting reward opens the overlay";
        EXPECT_EQ(page()->daily_days, day);
        EXPECT_EQ(stored("server_Continue_Days"), std::to_string(day));
        // On day 3, for example, tiles 1 to 3 show "out", tiles 4 to 7 are masked, and tile 3
        // alone has the claim button.
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(On(TilePath(k) + "/mask"), k > day) << "tile " << k;
            EXPECT_EQ(On(TilePath(k) + "/out"), k <= day) << "tile " << k;
            EXPECT_EQ(On(TilePath(k) + "/Claim/get_daily_reward"), k == day)
                << "only today's tile shows a claim button";
        }
        // Picks a tile that is not today's: on day 1 the still masked tile 2, on later days tile
        // 1, which has already had its turn.
        EXPECT_FALSE(TryClaim(day == 1 ? 2 : 1)) << "only today's tile takes the claim";
        const int cash = env().Cash();
        Claim(day);
        if (day < 7) {
            EXPECT_EQ(env().Cash(), cash + coins[day - 1]);
            EXPECT_EQ(Text(TilePath(day) + "/all/cash"), "x" + std::to_string(coins[day - 1]));
        } else {
            EXPECT_EQ(env().Cash(), cash) << "day seven gives the cloth, not coins";
            EXPECT_EQ(env().getCloth(1, 3)->have, 1);
            EXPECT_EQ(Text(TilePath(7) + "/all/cash"), "x1");
        }
        // The claim is recorded under a key with the date in it, month and day without leading
        // zeros, as in "first_got2026-5-1". A new day has a new key, so its reward waits again.
        EXPECT_EQ(stored("first_got2026-5-" + std::to_string(day)), "False");
        EXPECT_FALSE(page()->first_got);
        EXPECT_FALSE(On(TilePath(day) + "/Claim/get_daily_reward")) << "the claim button goes once the reward is taken";
        EXPECT_FALSE(TryClaim(day)) << "claimed once";
        // Calls the tile directly, past the hidden button, to show that the refusal does not rest
        // on the button alone.
        Tile(day)->Get();
        EXPECT_EQ(env().Cash(), day < 7 ? cash + coins[day - 1] : cash) << "a second claim pays nothing";
    }
    // The total is 2750. Day seven adds nothing, since its reward was not coins.
    EXPECT_EQ(ach().Get_free_coins(), 150 + 300 + 400 + 500 + 600 + 800);

    // Streak 8: tile 1 again; the cloth is owned now, so "other_week" is set, and
    // from the next entry tile 7 shows the coins it will pay.
    EnterOn(20260508);
    EXPECT_EQ(page()->daily_days, 8);
    EXPECT_EQ(Tile(1)->p, 1);
    EXPECT_EQ(stored("other_week"), "True");
    EXPECT_TRUE(env().other_week);
    // The reward of the 8th was left unclaimed, yet the streak grows to 9: it counts days of
    // entry, not claims.
    EnterOn(20260509);
    EXPECT_EQ(page()->daily_days, 9);
    EXPECT_EQ(Text(TilePath(7) + "/all/cash"), "x1000");
    EXPECT_EQ(Tile(7)->icon->spriteName(), "manjingbi01");

    // Two days missed: the streak starts again.
    EnterOn(20260512);
    EXPECT_EQ(page()->daily_days, 1);
    EXPECT_EQ(Tile(1)->p, 1);
}

TEST_F(DailyRewardTest, TileSevenPaysCoinsOnceTheClothIsOwned) {
    auto* cloth = env().getCloth(1, 3);
    // The ownership has to be saved, because EnterOn restarts the game and only stored values
    // survive that.
    cloth->have = 1;
    cloth->save();
    // Stands in for six real entries: a last visit on 6 May 2026 with a streak of 6, so that
    // entering on the 7th makes it 7.
    seed("server_time_year", "2026");
    seed("server_time_month", "5");
    seed("server_time_day", "6");
    seed("server_Continue_Days", "6");
    EnterOn(20260507);
    ASSERT_EQ(page()->daily_days, 7);
    EXPECT_FALSE(stored("other_week")) << "a streak of exactly 7 leaves other_week for later";
    EXPECT_NE(Tile(7)->icon->spriteName(), "manjingbi01") << "tile 7 still shows the cloth";
    // What the tile shows lags behind what it pays. It still pictures the cloth, but as the cloth
    // is already owned the claim pays 1000 coins.
    const int cash = env().Cash();
    Claim(7);
    EXPECT_EQ(env().Cash(), cash + 1000);
}

TEST_F(DailyRewardTest, ASecondEntryOnTheSameDayAndAnEarlierServerDate) {
    EnterOn(20260510);
    Claim(1);
    // The same day neither raises the streak nor restarts it, and the stored claim keeps the
    // reward from waiting a second time.
    EnterOn(20260510);
    EXPECT_FALSE(On("DateAwardPage")) << "claimed today: the overlay stays shut";
    EXPECT_FALSE(page()->first_got);
    EXPECT_EQ(page()->daily_days, 1);

    // A server date before the stored one keeps the streak; that day's key is absent,
    // so its reward waits, and the stored date becomes the earlier one.
    EnterOn(20260509);
    EXPECT_EQ(page()->daily_days, 1);
    EXPECT_TRUE(page()->first_got);
    EXPECT_TRUE(On("DateAwardPage"));
    EXPECT_EQ(stored("server_time_day"), "9");
}

TEST_F(DailyRewardTest, APlayerInTheTutorialFindsTheOverlayShutButTheGiftButtonOpensIt) {
    // EnterOn is not used here because it would finish the tutorial, and this test needs a player
    // who is still in it.
    ServerDate(20260501);
    EnterMain();
    ASSERT_TRUE(env().Freshman());
    EXPECT_FALSE(On("DateAwardPage"));
    EXPECT_TRUE(page()->first_got);
    EXPECT_TRUE(On("DailyHint")) << "the hint shows while a reward waits";
    Click("Gift_Button");
    EXPECT_TRUE(On("DateAwardPage"));
    EXPECT_EQ(analytics.count("DailyBonus_Open"), 1u);
    Claim(1);
    // The hint is checked a frame after the claim. Its key reads "1" once it has gone, as it also
    // does in the test without a server date.
    run().Step(1);
    EXPECT_FALSE(On("DailyHint")) << "gone once the reward is claimed";
    EXPECT_EQ(stored("yindaomeirijiangli"), "1");
    Click("DateAwardPage_Quit");
    EXPECT_FALSE(On("DateAwardPage"));
}

TEST_F(DailyRewardTest, NoServerDatePaysNothingAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void()> host;
    };
    // Each case leaves the game without a usable date, either because none arrives or because the
    // number is no real calendar day. All must end alike: no streak, no reward and no date stored.
    const Case cases[] = {
        {"offline", [this] { ServerDate(-1); }},
        {"the call fails", [this] { host->fail("getTime", "no network"); }},
        {"month 13", [this] { ServerDate(20261301); }},
        {"30 February", [this] { ServerDate(20260230); }},
        {"day 0", [this] { ServerDate(20260500); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The store is emptied for every case, so an absent date below shows that this entry wrote
        // none and is not clouded by the case before. The tutorial is finished after the wipe, and
        // the host is scripted before the entry that asks it for the date.
        eng::PrefStore::global().deleteAll();
        env().NoviceguidanceFinish();
        c.host();
        EnterMain();
        EXPECT_FALSE(On("DateAwardPage"));
        EXPECT_FALSE(page()->first_got);
        EXPECT_EQ(page()->daily_days, 0);
        EXPECT_FALSE(stored("server_time_year")) << "nothing is written";
        EXPECT_FALSE(On("DailyHint")) << "no reward waits: the hint is gone at once";
        EXPECT_EQ(stored("yindaomeirijiangli"), "1");
        // The overlay stays shut by itself but can still be opened by hand, and then it gives the
        // offline text even for an impossible date such as 30 February.
        Click("Gift_Button");
        ASSERT_TRUE(On("DateAwardPage"));
        EXPECT_EQ(Text("DateAwardPage/daily_text"), VexaMainPage::kOfflineText);
        for (int k = 1; k <= 7; ++k) EXPECT_TRUE(On(TilePath(k) + "/mask")) << "no tile is today's";
        const int cash = env().Cash();
        EXPECT_FALSE(TryClaim(1));
        // Claiming is tried both through the button and directly on the tile, and neither may
        // change the cash.
        Tile(1)->Get();
        EXPECT_EQ(env().Cash(), cash);
    }
}

TEST_F(DailyRewardTest, TheDailyRewardAndTheFirstVideoBonusNeverTakeEachOthersPlace) {
    // The video first: it pays 2 and leaves the day's reward claimable.
    EnterOn(20260501);
    // The overlay opened because a reward waits. It is closed without claiming, so that reward is
    // still open while the video is watched.
    Click("DateAwardPage_Quit");
    auto* pulse = UiTree::FindInScene("UI Root/Home/video_bonus/Glyph")->GetComponent<eng::ui::TweenScale>();
    auto* face = UiTree::FindInScene("UI Root/Home/video_bonus")->GetComponent<eng::ui::UISprite>();
    EXPECT_TRUE(pulse->enabled()) << "a video is ready: the icon pulses";
    // Host messages switch the button between two states: without a video it stops pulsing and
    // turns blue, and with one it pulses again in plain white.
    HostMessage("onVideoFetchFailed");
    EXPECT_FALSE(pulse->enabled());
    EXPECT_EQ(face->color, (eng::Color{0, 0, 1, 1}));
    HostMessage("onVideoFetchCompleted");
    EXPECT_TRUE(pulse->enabled());
    EXPECT_EQ(face->color, (eng::Color{1, 1, 1, 1}));
    Click("video_bonus");
    EXPECT_EQ(host->count("ShowVideo"), 1u);
    // Read after the click, since asking for the video pays nothing yet; the diamonds come only
    // with the completed message.
    const int diamonds = env().Diamond();
    HostMessage("onVideoCompleted");
    EXPECT_EQ(env().Diamond(), diamonds + 2);
    EXPECT_EQ(Text("Home/video_bonus/Gain"), "+1") << "later videos pay one";
    EXPECT_EQ(Text("ShopDialog/GainPopup/GainText"), "<none>") << "the shop's popup stays hidden with the shop";
    // Entering again on the same day tells the two apart: the video bonus stays used up and offers
    // 1, while the daily reward still waits.
    EnterOn(20260501);
    EXPECT_TRUE(page()->first_got) << "the video bonus did not take the daily reward";
    EXPECT_TRUE(On("DateAwardPage"));
    EXPECT_EQ(Text("Home/video_bonus/Gain"), "+1");
    const int cash = env().Cash();
    Claim(1);
    EXPECT_EQ(env().Cash(), cash + 150);

    // The claim first, on the next day: the first video still pays 2.
    EnterOn(20260502);
    Claim(2);
    EnterOn(20260502);
    EXPECT_TRUE(env().firstVideoBonus) << "the claim did not take the video bonus";
    EXPECT_EQ(Text("Home/video_bonus/Gain"), "+2");
    const int before = env().Diamond();
    // Asks for the video directly and not through the home button. The payment hangs on the
    // completed message either way.
    testAndroid::ShowVideo();
    HostMessage("onVideoCompleted");
    EXPECT_EQ(env().Diamond(), before + 2);
}

}  // namespace
