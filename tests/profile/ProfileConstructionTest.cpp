/*
 * Builds the profile from an empty, a seeded and a damaged store and under differing host answers,
 * then checks what ends up in memory, in the log and in the store. Seeds and host scripts have to
 * be in place before the first env() call, because that call creates the profile and later ones
 * return the same object. A missing or unreadable value is expected to give the same default as an
 * empty store. The last test covers the lookup functions, including the null they return for a
 * number out of range or a key of another kind.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using Corvel::Constant::MyEnvironment;

class ProfileConstructionTest : public ProfileTest {};

TEST_F(ProfileConstructionTest, EmptyStoreGivesTheFreshProfile) {
    MyEnvironment& e = env();
    EXPECT_EQ(e.Cash(), 1000);
    EXPECT_EQ(e.Diamond(), 10);
    EXPECT_EQ(e.Power(), 30);  // above the limit, as a fresh profile starts
    EXPECT_EQ(e.Max_power(), 10);
    EXPECT_EQ(e.Scene(), 1);
    EXPECT_EQ(e.Lv(), 1);
    EXPECT_EQ(e.Character(), 1);
    EXPECT_EQ(e.Cloth(), 1);
    // Slot 0 stays 0 so that a character number indexes the array directly: the seeds
    // jilu:clothes_1 to jilu:clothes_4 in the next test land in slots 1 to 4.
    EXPECT_EQ(e.Clothes(), (std::array<int, 5>{0, 1, 1, 1, 1}));
    EXPECT_EQ(e.Item(), 1);
    EXPECT_TRUE(e.Voice());
    EXPECT_FALSE(e.Notifacation());
    EXPECT_FALSE(e.Replay());
    EXPECT_EQ(e.Invert(), 1);
    EXPECT_EQ(e.Star(), 0);
    EXPECT_EQ(e.Endless_Meter(), 0);
    EXPECT_EQ(e.Level_record(), 0);
    EXPECT_TRUE(e.Freshman());
    EXPECT_TRUE(e.yindao);
    EXPECT_TRUE(e.yindaodaoju);
    EXPECT_FALSE(e.rate);
    EXPECT_FALSE(e.AddFree());
    EXPECT_FALSE(e.other_week);
    EXPECT_TRUE(e.first_ads);
    EXPECT_TRUE(e.firstVideoBonus);
    EXPECT_EQ(e.game_days, 0);
    EXPECT_EQ(e.DeviceID(), "device-1");
    EXPECT_EQ(e.ID(), std::nullopt);
    EXPECT_EQ(e.Name(), std::nullopt);
    EXPECT_EQ(e.Power_date(), kStart);
    ASSERT_NE(e.info, nullptr);
    // Pins the size of the whole table, so adding or dropping a record means changing this number
    // too.
    EXPECT_EQ(e.info->size(), 134u);
    // The level comes first and the scene second: (2, 1) is level_1_2. A fresh profile has the
    // first level open and the second closed.
    EXPECT_EQ(e.getLevel(1, 1)->have, 1);
    EXPECT_EQ(e.getLevel(2, 1)->have, 0);
    // Making the profile writes nothing when nothing was stored.
    EXPECT_EQ(eng::PrefStore::global().size(), 0u);
    // Compares addresses: a second call must hand back the existing object, not build another.
    EXPECT_EQ(&env(), &e);
}

TEST_F(ProfileConstructionTest, SeededStoreRestoresEveryKey) {
    const std::pair<const char*, const char*> seeds[] = {
        {"cash", "4321"},          {"diamond", "77"},          {"power", "3"},
        {"max_power", "15"},       {"power_time_year", "2026"}, {"power_time_month", "5"},
        {"power_time_day", "1"},   {"power_time_hour", "11"},   {"power_time_minute", "58"},
        {"power_time_second", "0"}, {"star_num", "42"},         {"Scene_Num", "3"},
        {"level_record", "17"},    {"endless_top_meter", "555"}, {"character_num", "3"},
        {"jilu:clothes_1", "3"},   {"jilu:clothes_2", "2"},     {"jilu:clothes_3", "2"},
        {"jilu:clothes_4", "3"},   {"daojujilu", "4"},          {"voice", "False"},
        {"invert", "-1"},          {"notifacation", "True"},    {"replay", "true"},
        {"obj_id", "p-7"},         {"name", "Runner"},          {"rate", "True"},
        {"add_free", "True"},      {"Novice", ""},              {"yindao", "1"},
        {"yindaodaoju", "1"},      {"other_week", "True"},      {"first_got2026-5-1", "False"},
    };
    for (const auto& [k, v] : seeds) seed(k, v);
    // Capturing starts before env(), since the line with the restored id is logged while the
    // profile is being built.
    eng::LogCapture log;
    MyEnvironment& e = env();
    EXPECT_EQ(e.Cash(), 4321);
    EXPECT_EQ(e.Diamond(), 77);
    EXPECT_EQ(e.Max_power(), 15);
    EXPECT_EQ(e.Power(), 3);  // 120 s closed: nothing refilled yet
    // The stored parts make 11:58:00 and the clock stands at 12:00:00. As no power was added for
    // that gap, the date stays at the stored time instead of moving to now.
    EXPECT_EQ(e.Power_date(), (eng::DateTime{2026, 5, 1, 11, 58, 0}));
    EXPECT_EQ(e.Star(), 42);
    EXPECT_EQ(e.Scene(), 3);
    // setLv() writes no key, so the level starts at 1 even though scene 3 is restored.
    EXPECT_EQ(e.Lv(), 1);
    EXPECT_EQ(e.Level_record(), 17);
    EXPECT_EQ(e.Endless_Meter(), 555);
    EXPECT_EQ(e.Character(), 3);
    // Cloth() is the slot of the selected character: character 3 reads slot 3, which was seeded
    // with 2.
    EXPECT_EQ(e.Cloth(), 2);
    EXPECT_EQ(e.Clothes(), (std::array<int, 5>{0, 3, 2, 2, 3}));
    EXPECT_EQ(e.Item(), 4);
    EXPECT_FALSE(e.Voice());
    EXPECT_EQ(e.Invert(), -1);
    EXPECT_TRUE(e.Notifacation());
    // This flag was seeded as "true" and the others as "True"; both spellings have to be read.
    EXPECT_TRUE(e.Replay());
    EXPECT_EQ(e.ID(), "p-7");
    EXPECT_EQ(e.Name(), "Runner");
    EXPECT_TRUE(e.rate);
    EXPECT_TRUE(e.AddFree());
    EXPECT_FALSE(e.Freshman());  // present, even holding the empty text
    EXPECT_FALSE(e.yindao);
    EXPECT_FALSE(e.yindaodaoju);
    EXPECT_TRUE(e.other_week);
    EXPECT_TRUE(e.firstVideoBonus) << "a claimed daily reward leaves the day's first video bonus";
    EXPECT_TRUE(log.contains("idp-7"));
    // The character setter wrote both keys again; the notification is not resent.
    EXPECT_EQ(stored("character_num"), "3");
    EXPECT_EQ(stored("jilu:clothes_3"), "2");
    EXPECT_EQ(host->count("Notification"), 0u);
}

// Character 1 is the default, so its stored cloth must apply even when no character was ever
// saved. Loading must not write the missing key either.
TEST_F(ProfileConstructionTest, ClothOfCharacterOneIsReadWithoutACharacterKey) {
    seed("jilu:clothes_1", "2");
    EXPECT_EQ(env().Character(), 1);
    EXPECT_EQ(env().Cloth(), 2);
    EXPECT_FALSE(stored("character_num"));
}

// Damaged values are reported and read as absent; nothing stops the profile.
TEST_F(ProfileConstructionTest, BadStoredValuesFallBackAndAreLogged) {
    // Two kinds of damage are mixed: texts that do not parse, such as "lots" or "maybe", and
    // numbers that parse but are refused, such as character 7 or scene 0. "1e9" has to give the
    // default 10 diamonds, neither 1 nor a billion. Item 5 is refused here while 4 is accepted in
    // the seeded test.
    const std::pair<const char*, const char*> seeds[] = {
        {"cash", "lots"}, {"diamond", "1e9"}, {"character_num", "7"}, {"Scene_Num", "0"},
        {"daojujilu", "5"}, {"jilu:clothes_2", "9"}, {"voice", "maybe"}, {"power_time_month", "13"},
        {"level_2_1have", "x"},
    };
    for (const auto& [k, v] : seeds) seed(k, v);
    eng::LogCapture log;
    MyEnvironment& e = env();
    EXPECT_EQ(e.Cash(), 1000);
    EXPECT_EQ(e.Diamond(), 10);
    EXPECT_EQ(e.Character(), 1);
    EXPECT_EQ(e.Scene(), 1);
    EXPECT_EQ(e.Item(), 1);
    EXPECT_EQ(e.Clothes()[2], 1);
    EXPECT_TRUE(e.Voice());
    EXPECT_EQ(e.Power_date(), kStart);
    EXPECT_EQ(e.getLevel(1, 2)->have, 0);
    for (const char* key : {"\"cash\"", "\"diamond\"", "\"character_num\"", "\"Scene_Num\"", "\"daojujilu\"",
                            "\"jilu:clothes_2\"", "\"voice\"", "level_2_1have"})
        EXPECT_TRUE(log.contains(key)) << key;
    // The month alone was seeded. The year and day in the logged date match the clock's day, and
    // the impossible result is dropped as a whole in favour of kStart.
    EXPECT_TRUE(log.contains("2026-13-01"));
}

// The day key is built from the host's date, not from the clock: in the January row getTime gives
// 20270105 while the clock still says 2026, and first_video2027-1-5 is the key that counts.
// Without a usable date no bonus is offered.
TEST_F(ProfileConstructionTest, HostDateAndDeviceIdDecideTheVideoBonusAndId) {
    struct Case {
        const char* name;
        std::function<void(eng::ScriptedHost&)> script;
        bool bonus;
        std::optional<std::string> id;
    };
    // Under first_got the text decides: "1" uses up the video bonus, while "False" records a daily
    // reward and leaves the bonus.
    const Case cases[] = {
        {"online, no day key", [](eng::ScriptedHost&) {}, true, "device-1"},
        {"offline", [](eng::ScriptedHost& h) { h.answer("getTime", int32_t{-1}); }, false, "device-1"},
        {"date call fails", [](eng::ScriptedHost& h) { h.fail("getTime", "no host"); }, false, "device-1"},
        {"device id fails", [](eng::ScriptedHost& h) { h.fail("getDeviceId", "denied"); }, true, std::nullopt},
        {"video bonus taken today",
         [this](eng::ScriptedHost&) { seed("first_video2026-5-1", "1"); }, false, "device-1"},
        {"video bonus marked by an older build under the claim key",
         [this](eng::ScriptedHost&) { seed("first_got2026-5-1", "1"); }, false, "device-1"},
        {"daily reward claimed today leaves the video bonus",
         [this](eng::ScriptedHost&) { seed("first_got2026-5-1", "False"); }, true, "device-1"},
        {"yesterday's video bonus does not count",
         [this](eng::ScriptedHost&) { seed("first_video2026-4-30", "1"); }, true, "device-1"},
        {"January date key has no leading zeros",
         [this](eng::ScriptedHost& h) {
             h.answer("getTime", int32_t{20270105});
             seed("first_video2027-1-5", "1");
         },
         false, "device-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old profile goes first, then the reopened store is emptied. A new host discards the
        // answers and failures scripted by the previous row, so the default date and device id
        // have to be given again before the row's script changes them.
        restart();
        eng::PrefStore::global().deleteAll();
        host = std::make_shared<eng::ScriptedHost>();
        host->answer("getTime", int32_t{20260501});
        host->answer("getDeviceId", std::string("device-1"));
        eng::Host::install(host);
        c.script(*host);
        eng::LogCapture log;
        EXPECT_EQ(env().firstVideoBonus, c.bonus);
        EXPECT_EQ(env().DeviceID(), c.id);
        if (!c.id) {
            EXPECT_TRUE(log.contains("denied"));
        }
    }
}

TEST_F(ProfileConstructionTest, LookupsCheckTheKeyAndTheKind) {
    MyEnvironment& e = env();
    EXPECT_EQ(e.getAchievement(7)->key, "achievement07");
    EXPECT_EQ(e.getAchievement(12)->key, "achievement12");
    EXPECT_EQ(e.getAchievement(0), nullptr);
    EXPECT_EQ(e.getLevel(3, 2)->key, "level_2_3");
    EXPECT_EQ(e.getLevel("level_4_10")->target_time, 150);
    EXPECT_EQ(e.getItem(10), nullptr);
    EXPECT_EQ(e.getItem(2)->item_name, "Shield");
    // level_1_1 exists in the table but is no scene, so the lookup gives null rather than a record
    // of the wrong type.
    EXPECT_EQ(e.getScene("level_1_1"), nullptr);
    EXPECT_EQ(e.getScene(4)->star, 80);
    EXPECT_EQ(e.getScene("scene_2")->cost_diamond, 100);
    EXPECT_EQ(e.getCharactor(3)->char_diamond, 200);
    EXPECT_EQ(e.getCloth(2, 3)->item_name, "Asian");
    EXPECT_EQ(e.getCoin(6)->coin, 75000);
    // The suffix matters: 1.99 as a float differs from 1.99 as a double, so a plain literal would
    // not compare equal.
    EXPECT_EQ(e.getBuck(1)->cost, 1.99f);
    EXPECT_EQ(e.getBuck(7), nullptr);
    EXPECT_EQ(e.getAward(7)->cash, 1000);
    EXPECT_EQ(e.getTips(14)->text, "Game setting can reopen the replay mode.");
    e.setLv(4);
    EXPECT_EQ(e.getCurrentLevel()->key, "level_1_4");
    EXPECT_EQ(e.Scene_lv(), std::vector<int>(6, 9));
}

}  // namespace
