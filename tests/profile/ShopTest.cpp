/*
 * Runs the profile's buy and spend operations against chosen balances and compares the result,
 * both balances, the stored keys and the full sequence of events. A table covers one operation per
 * row on an emptied store, with edge cases such as the exact price, one unit short, a full stack
 * and a balance near its limit. A refused operation must leave no trace: no event, no analytics
 * and no new key. A second test checks that the First_ copy of an analytics event is sent once and
 * stays sent after a restart.
 */
#include <gtest/gtest.h>

#include "tests/profile/ProfileFixture.h"
#include "tests/profile/Tape.h"

namespace {

using Corvel::Constant::MyEnvironment;
using Entries = std::vector<std::string>;

class ShopTest : public ProfileTest {};

// One row per buy or spend: balances before, the result, balances after, the keys
// written, and every change event, announcement and analytics event in order.
TEST_F(ShopTest, EveryPurchaseAndSpend) {
    struct Case {
        const char* name;
        // Many rows sit on the edge of a price: 5 diamonds buy the level and 4 do not, 6000 coins
        // buy the second character and 5999 do not.
        int cash, diamonds;
        // Runs after the balances are set and before the tape starts, so its own events and keys
        // are not counted against the operation.
        std::function<void(MyEnvironment&)> setup;
        // The number given to buyResurrection() sets the price. The first revive takes 100 coins;
        // from the second on the rows fit 5 diamonds times the number less one, held at 50: 5 for
        // the second, 10 for the third, and 50 for both the eleventh and the twentieth.
        std::function<bool(MyEnvironment&)> act;
        bool result;
        // The two currencies treat a high balance differently. Coins are refused when the pack
        // would bring them to 999999: 997498 + 2500 = 999998 is sold, 997499 + 2500 is not, and
        // its diamonds stay. Diamonds bought with money are credited in any case and stop at the
        // largest int: 2147483000 + 1400 would overflow, so the balance becomes 2147483647.
        int cashAfter, diamondsAfter;
        // Names the keys worth checking, not the complete set. A row with an empty list may still
        // write some, as the free cloth does when it completes an achievement.
        std::vector<std::pair<std::string, std::string>> keys;
        // Complete and in order, and the order differs between operations. buyLevel sends its
        // analytics before onResourcesChange, the revives send theirs after it, and buyScene sends
        // none. Purchases of boosters, clothes and characters for coins raise onResourcesChange
        // twice. Changing the steps inside an operation means changing its rows here.
        Entries tape;
    };
    // Shared by the rows that need no preparation beyond their balances.
    auto none = [](MyEnvironment&) {};
    const Case cases[] = {
        {"level, exact price", 1000, 5,
         [](MyEnvironment& e) {
             // Feeds the analytics fields: this row's tape shows nLevel=12 and day=3 where the
             // others show zeros. The purchase also proves that the exact price is enough, as 5
             // diamonds leave 0.
             e.setLevel_record(12);
             e.game_days = 3;
         },
         [](MyEnvironment& e) { return e.buyLevel(*e.getLevel(2, 1)); }, true, 1000, 0,
         {{"level_1_2have", "1"}, {"diamond", "0"}, {"Bucks_Consume", "11"}},
         {"Bucks_Consume{day=3,nLevel=12,type=buyLevel,bucks=5}",
          "First_Bucks_Consume{day=3,nLevel=12,type=buyLevel,bucks=5}", "onResourcesChange"}},
        {"level, short", 1000, 4, none, [](MyEnvironment& e) { return e.buyLevel(*e.getLevel(2, 1)); }, false,
         1000, 4, {}, {}},
        {"booster", 1000, 10, none, [](MyEnvironment& e) { return e.buyItem(1); }, true, 500, 10,
         {{"item01count", "2"}, {"MyAchievementbuy_item_times", "1"}, {"achievement26complete", "1"}},
         {"onResourcesChange", "onResourcesChange", "Coins_Consume{day=0,nLevel=0,type=buyItem Boots,coins=500}",
          "First_Coins_Consume{day=0,nLevel=0,type=buyItem Boots,coins=500}",
          "Achievement_Complete{day=0,id=Special Booster}", "achieved(achievement26)"}},
        {"booster, short", 1999, 10, none, [](MyEnvironment& e) { return e.buyItem(2); }, false, 1999, 10, {}, {}},
        {"booster, stack of 99 full", 1000, 10, [](MyEnvironment& e) { e.getItem(3)->count = 99; },
         [](MyEnvironment& e) { return e.buyItem(3); }, false, 1000, 10, {}, {}},
        {"booster, no such number", 1000, 10, none, [](MyEnvironment& e) { return e.buyItem(9); }, false, 1000, 10,
         {}, {}},
        {"first revive", 1000, 10, none, [](MyEnvironment& e) { return e.buyResurrection(1); }, true, 900, 10,
         {{"cash", "900"}, {"MyAchievementrevive_times", "1"}},
         {"onResourcesChange", "Coins_Consume{day=0,nLevel=0,type=Revive,coins=100}",
          "First_Coins_Consume{day=0,nLevel=0,type=Revive,coins=100}", "Achievement_Complete{day=0,id=Survior}",
          "achieved(achievement10)"}},
        {"first revive, short", 99, 10, none, [](MyEnvironment& e) { return e.buyResurrection(1); }, false, 99, 10,
         {}, {}},
        {"second revive", 1000, 10, none, [](MyEnvironment& e) { return e.buyResurrection(2); }, true, 1000, 5,
         {{"diamond", "5"}},
         {"onResourcesChange", "Bucks_Consume{day=0,nLevel=0,type=Revive,bucks=5}",
          "First_Bucks_Consume{day=0,nLevel=0,type=Revive,bucks=5}", "Achievement_Complete{day=0,id=Survior}",
          "achieved(achievement10)"}},
        {"third revive", 1000, 10, none, [](MyEnvironment& e) { return e.buyResurrection(3); }, true, 1000, 0, {},
         {"onResourcesChange", "Bucks_Consume{day=0,nLevel=0,type=Revive,bucks=10}",
          "First_Bucks_Consume{day=0,nLevel=0,type=Revive,bucks=10}", "Achievement_Complete{day=0,id=Survior}",
          "achieved(achievement10)"}},
        {"eleventh revive costs 50", 1000, 49, none, [](MyEnvironment& e) { return e.buyResurrection(11); }, false,
         1000, 49, {}, {}},
        {"twentieth revive costs 50", 1000, 50, none, [](MyEnvironment& e) { return e.buyResurrection(20); }, true,
         1000, 0, {},
         {"onResourcesChange", "Bucks_Consume{day=0,nLevel=0,type=Revive,bucks=50}",
          "First_Bucks_Consume{day=0,nLevel=0,type=Revive,bucks=50}", "Achievement_Complete{day=0,id=Survior}",
          "achieved(achievement10)"}},
        {"scene", 1000, 100, none, [](MyEnvironment& e) { return e.buyScene(*e.getScene(2)); }, true, 1000, 0,
         {{"scene_2have", "1"}, {"scene_2complete", "0"}, {"level_2_1have", "1"}},
         {"onResourcesChange"}},
        {"scene, short: nothing taken", 1000, 99, none, [](MyEnvironment& e) { return e.buyScene(*e.getScene(2)); },
         false, 1000, 99, {}, {}},
        {"character for diamonds", 1000, 200, none,
         [](MyEnvironment& e) { return e.buyCharacter(*e.getCharactor(3)); }, true, 1000, 0,
         {{"char_3have", "1"}, {"MyAchievementbuy_character_times", "1"}},
         {"onResourcesChange", "Bucks_Consume{day=0,nLevel=0,type=buyCharacter Woody,bucks=200}",
          "First_Bucks_Consume{day=0,nLevel=0,type=buyCharacter Woody,bucks=200}", "onResourcesChange",
          "Char_Purchase{day=0,bucks=Woody}", "Achievement_Complete{day=0,id=Attribute++}",
          "achieved(achievement25)", "onBuy"}},
        {"character for coins", 6000, 0, none, [](MyEnvironment& e) { return e.buyCharacter(*e.getCharactor(2)); },
         true, 0, 0, {{"char_2have", "1"}},
         {"onResourcesChange", "onResourcesChange", "Coins_Consume{day=0,nLevel=0,type=buyCharacter Flash,coins=6000}",
          "First_Coins_Consume{day=0,nLevel=0,type=buyCharacter Flash,coins=6000}",
          "Char_Purchase{day=0,bucks=Flash}", "Achievement_Complete{day=0,id=Attribute++}",
          "achieved(achievement25)", "onBuy"}},
        {"character, short", 5999, 10, none, [](MyEnvironment& e) { return e.buyCharacter(*e.getCharactor(2)); },
         false, 5999, 10, {}, {}},
        {"cloth", 2000, 10, none, [](MyEnvironment& e) { return e.buyCloth(*e.getCloth(1, 2)); }, true, 0, 10,
         {{"cloth_1_2have", "1"}, {"MyAchievementbuy_cloth_times", "1"}},
         {"onResourcesChange", "onResourcesChange", "Coins_Consume{day=0,nLevel=0,type=buyCloth US,coins=2000}",
          "First_Coins_Consume{day=0,nLevel=0,type=buyCloth US,coins=2000}", "Cloth_Purchase{day=0,coins=US}",
          "Achievement_Complete{day=0,id=Customization}", "achieved(achievement24)", "onBuy"}},
        {"free cloth still reports 0 coins", 0, 0, none, [](MyEnvironment& e) { return e.buyCloth(*e.getCloth(2, 1)); },
         true, 0, 0, {},
         {"onResourcesChange", "onResourcesChange", "Coins_Consume{day=0,nLevel=0,type=buyCloth Beach,coins=0}",
          "First_Coins_Consume{day=0,nLevel=0,type=buyCloth Beach,coins=0}", "Cloth_Purchase{day=0,coins=Beach}",
          "Achievement_Complete{day=0,id=Customization}", "achieved(achievement24)", "onBuy"}},
        {"coin pack", 1000, 50, none, [](MyEnvironment& e) { return e.buyCoin(*e.getCoin(2)); }, true, 3500, 0,
         {{"cash", "3500"}, {"Coins_Purchased", "11"}},
         {"onResourcesChange", "Coins_Out{type=buy,coins=2500}", "onbuyCash(2500)",
          "Bucks_Consume{day=0,nLevel=0,type=buyCoins,bucks=50}",
          "First_Bucks_Consume{day=0,nLevel=0,type=buyCoins,bucks=50}",
          "Coins_Purchased{day=0,nLevel=0,type=2500,dollars=50}",
          "First_Coins_Purchased{day=0,nLevel=0,type=2500,dollars=50}", "onResourcesChange"}},
        {"coin pack, short", 1000, 49, none, [](MyEnvironment& e) { return e.buyCoin(*e.getCoin(2)); }, false, 1000,
         49, {}, {}},
        {"coin pack reaching the ceiling: not sold", 997499, 50, none,
         [](MyEnvironment& e) { return e.buyCoin(*e.getCoin(2)); }, false, 997499, 50, {}, {}},
        {"coin pack just below the ceiling", 997498, 50, none,
         [](MyEnvironment& e) { return e.buyCoin(*e.getCoin(2)); }, true, 999998, 0, {},
         {"onResourcesChange", "Coins_Out{type=buy,coins=2500}", "onbuyCash(2500)",
          "Bucks_Consume{day=0,nLevel=0,type=buyCoins,bucks=50}",
          "First_Bucks_Consume{day=0,nLevel=0,type=buyCoins,bucks=50}",
          "Coins_Purchased{day=0,nLevel=0,type=2500,dollars=50}",
          "First_Coins_Purchased{day=0,nLevel=0,type=2500,dollars=50}", "onResourcesChange"}},
        {"diamond pack", 1000, 10, none, [](MyEnvironment& e) { return e.buyDiamond(*e.getBuck(3)); }, true, 1000,
         130, {{"diamond", "130"}, {"Bucks_Purchased", "11"}},
         {"onResourcesChange", "Bucks_Out{type=buy,bucks=120}", "Bucks_Purchased{day=0,nLevel=0,type=120,dollars=9.99}",
          "First_Bucks_Purchased{day=0,nLevel=0,type=120,dollars=9.99}",
          "Dollar_Recharge{dollars=9.99,type=BuyDiamond}", "onbuyDiamond(120)"}},
        // Paid with real money: credited past 99999, and up to where the balance ends.
        {"diamond pack past 99999", 1000, 98600, none, [](MyEnvironment& e) { return e.buyDiamond(*e.getBuck(6)); },
         true, 1000, 100000, {{"diamond", "100000"}},
         {"onResourcesChange", "Bucks_Out{type=buy,bucks=1400}",
          "Bucks_Purchased{day=0,nLevel=0,type=1400,dollars=99.99}",
          "First_Bucks_Purchased{day=0,nLevel=0,type=1400,dollars=99.99}",
          "Dollar_Recharge{dollars=99.99,type=BuyDiamond}", "onbuyDiamond(1400)"}},
        {"diamond pack at the top of the balance", 1000, 2147483000, none,
         [](MyEnvironment& e) { return e.buyDiamond(*e.getBuck(6)); }, true, 1000, 2147483647, {},
         {"onResourcesChange", "Bucks_Out{type=buy,bucks=1400}",
          "Bucks_Purchased{day=0,nLevel=0,type=1400,dollars=99.99}",
          "First_Bucks_Purchased{day=0,nLevel=0,type=1400,dollars=99.99}",
          "Dollar_Recharge{dollars=99.99,type=BuyDiamond}", "onbuyDiamond(1400)"}},
        {"first video of the day", 1000, 10, none,
         [](MyEnvironment& e) {
             // act has to return a bool, so the row supplies its own. The first video of the day
             // pays 2 diamonds, taking 10 to 12, and leaves a key with the host's date, so that a
             // profile built later that day no longer offers it.
             e.getVideoBonus();
             return true;
         },
         true, 1000, 12, {{"first_video2026-5-1", "1"}}, {"onResourcesChange", "onbuyDiamond(2)", "onViedoBonus"}},
        {"later video", 1000, 10, [](MyEnvironment& e) { e.firstVideoBonus = false; },
         [](MyEnvironment& e) {
             // With the flag already cleared the same call pays 1 diamond, and 10 becomes 11.
             e.getVideoBonus();
             return true;
         },
         true, 1000, 11, {}, {"onResourcesChange", "onbuyDiamond(1)", "onViedoBonus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Purchases, achievements and the marks for First_ events are stored, so without an empty
        // store one row would change the tape of the next.
        eng::PrefStore::global().deleteAll();
        MyEnvironment& e = env();
        // Set before the tape is attached, because each of these setters raises onResourcesChange
        // itself.
        e.setCash(c.cash);
        e.setDiamond(c.diamonds);
        c.setup(e);
        // Taken after the balances and the setup have written their keys, so a difference later
        // can come from the operation alone.
        size_t keysBefore = eng::PrefStore::global().size();
        // Passing the achievements as well puts their achieved(...) lines on the tape, next to the
        // profile's own events.
        Tape tape(e, &ach());
        EXPECT_EQ(c.act(e), c.result);
        EXPECT_EQ(e.Cash(), c.cashAfter);
        EXPECT_EQ(e.Diamond(), c.diamondsAfter);
        // Both balances were stored by the setters above, so this comparison also holds for
        // refused rows and for a currency the operation does not touch.
        EXPECT_EQ(store().ReadInt("cash"), c.cashAfter);
        EXPECT_EQ(store().ReadInt("diamond"), c.diamondsAfter);
        for (const auto& [k, v] : c.keys) EXPECT_EQ(stored(k), v) << k;
        if (!c.result) {
            EXPECT_EQ(eng::PrefStore::global().size(), keysBefore);  // nothing written at all
        }
        // Compares the whole list, so a missing, extra, repeated or swapped entry fails the row.
        EXPECT_EQ(tape.entries, c.tape);
    }
}

TEST_F(ShopTest, FirstTimeTwinsAreSentOncePerInstall) {
    MyEnvironment& e = env();
    e.setDiamond(1000);
    {
        Tape tape(e);
        e.buyDiamond(*e.getBuck(1));
        // The same pack again: the plain event goes out for both purchases, the First_ one for the
        // first purchase alone.
        e.buyDiamond(*e.getBuck(1));
        EXPECT_EQ(std::count(tape.entries.begin(), tape.entries.end(),
                             "First_Bucks_Purchased{day=0,nLevel=0,type=20,dollars=1.99}"),
                  1);
        EXPECT_EQ(analytics.count("Bucks_Purchased"), 2u);
    }
    EXPECT_EQ(stored("Bucks_Purchased"), "11");
    // A key of any text, even empty, marks the twin as sent; it survives a restart.
    seed("Coins_Consume", "");
    restart();
    // The recorder belongs to the fixture and outlives restart(), so the counts from the first
    // half have to be cleared.
    analytics.clear();
    // A new reference is needed, as restart() has dropped the profile that e refers to.
    MyEnvironment& again = env();
    // Paid from the 1000 coins of a fresh profile, since this test never sets the coin balance. A
    // first revive costs 100 coins, which makes it a Coins_Consume.
    again.buyResurrection(1);
    again.buyDiamond(*again.getBuck(1));
    EXPECT_EQ(analytics.count("First_Coins_Consume"), 0u);
    EXPECT_EQ(analytics.count("First_Bucks_Purchased"), 0u);
    // The plain event still goes out once, which shows that the revive went through and that its
    // First_ copy alone was held back.
    EXPECT_EQ(analytics.count("Coins_Consume"), 1u);
}

}  // namespace
