/*
 * Pins the built-in catalogue record by record, and the way it meets the preference store. Each
 * record is flattened into one line of text, so a changed field shows up as a plain string
 * difference. Building an Init sets up the built-in records and lays the stored fields over them;
 * save() writes a record's stored fields back under its key plus the field name. The tests take an
 * empty store, then a seeded one, then a save followed by a restart and a fresh Init.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/Log.h"
#include "profile/info/Init.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using namespace Corvel::Info;

// One line per record, every built-in field in declaration order, "|" between.
struct Describe {
    // Stream defaults shape the expected lines: floats print with up to six significant digits and
    // no trailing zeros, so 3.7f reads 3.7 and a float of 2 reads 2. The stream is not cleared
    // between calls, so each Describe is good for one record.
    std::ostringstream s;
    // The fold writes the values from left to right, each followed by a bar, so the order of the
    // arguments is the order of the cells.
    template <typename... T>
    std::string operator()(const T&... v) {
        ((s << v << '|'), ...);
        std::string out = s.str();
        // Drops the bar after the last value: "coin1|20|" becomes "coin1|20". It needs at least
        // one value, since pop_back on an empty string is undefined.
        out.pop_back();
        return out;
    }
};

// Turns a record of whatever kind into a line of its kind name and its fields. The branches are
// chosen at compile time, so each may name fields that only its own type has. The last branch
// takes whatever is left: a new kind without a branch of its own would be labelled Tips if it has
// key and text, and would not compile otherwise. A field added to a type is not compared until it
// is listed here too.
std::string kindAndFields(const Record& r) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // A new one for each visit, so no text is left over from another record. Clothes put
            // their tips in square brackets, which keeps that cell's place visible in the line.
            Describe d;
            if constexpr (std::is_same_v<T, Item>)
                return "Item|" + d(x.key, x.item_name, x.item_coin, x.item_diamond, x.tips, x.speed, x.jump, x.time,
                                   x.count, x.icon);
            else if constexpr (std::is_same_v<T, Clothes>)
                return "Clothes|" + d(x.key, x.item_name, x.char_id, x.item_coin, x.item_diamond, "[" + x.tips + "]",
                                      x.have);
            else if constexpr (std::is_same_v<T, Character>)
                return "Character|" +
                       d(x.key, x.name, x.have, x.jump, x.speed, x.life, x.char_coin, x.char_diamond);
            else if constexpr (std::is_same_v<T, Scene>)
                return "Scene|" + d(x.key, x.have, x.star, x.cost_diamond, x.num, x.complete);
            else if constexpr (std::is_same_v<T, Level>)
                return "Level|" + d(x.key, x.have, x.target_time, x.default_time, x.best_time, x.star, x.score,
                                    x.complete, x.cost);
            else if constexpr (std::is_same_v<T, Coin>)
                return "Coin|" + d(x.key, x.cost_diamond, x.tips, x.coin);
            else if constexpr (std::is_same_v<T, Buck>)
                return "Buck|" + d(x.key, x.cost, x.tips, x.diamond);
            else if constexpr (std::is_same_v<T, MyRank>)
                return "MyRank|" + d(x.key, x.time, x.name, x.meter, x.num);
            else if constexpr (std::is_same_v<T, DateAward>)
                return "DateAward|" + d(x.key, x.cash, x.tips);
            else if constexpr (std::is_same_v<T, Achievement>)
                return "Achievement|" + d(x.key, x.name, x.description, x.reward, x.have, x.complete, x.icon, x.num,
                                          x.target_num);
            else
                return "Tips|" + d(x.key, x.text);
        },
        r);
}

// The built-in catalogue, transcribed record by record.
const char* const kExpected[] = {
    "Item|item01|Boots|500|0|Running as flash in 7 sec.|2|0|7|1|item_01",
    "Item|item02|Shield|2000|0|Make you invincible 5 sec.|0|0|5|0|item_02",
    "Item|item03|Freeze|200|0|Stop the time record 15 sec.|0|0|15|0|item_03",
    "Item|item04|Dope|500|0|Improve athletic ability 7 sec.|1|0.5|7|0|item_04",
    "Clothes|cloth_1_1|Sport|1|0|0|[]|1",
    "Clothes|cloth_1_2|US|1|2000|0|[]|0",
    "Clothes|cloth_1_3|Show|1|7000|0|[]|0",
    "Clothes|cloth_2_1|Beach|2|0|0|[]|1",
    "Clothes|cloth_2_2|Laker|2|8000|0|[]|0",
    "Clothes|cloth_2_3|Asian|2|3000|0|[]|0",
    "Clothes|cloth_3_1|West|3|0|0|[]|1",
    "Clothes|cloth_3_2|Mex|3|12000|0|[]|0",
    "Clothes|cloth_3_3|Woody|3|30000|0|[]|0",
    "Clothes|cloth_4_1|Moon|4|0|0|[]|1",
    "Clothes|cloth_4_2|Demac|4|12000|0|[]|0",
    "Clothes|cloth_4_3|Buzz|4|30000|0|[]|0",
    "Character|char_1|Ally|1|2|3.7|3|0|0",
    "Character|char_2|Flash|0|1.5|4|3|6000|0",
    "Character|char_3|Woody|0|2|4.5|4|0|200",
    "Character|char_4|Space|0|2.5|4|5|0|220",
    "Scene|scene_1|1|0|0|1|0",
    "Scene|scene_2|0|20|100|2|0",
    "Scene|scene_3|0|40|150|3|0",
    "Scene|scene_4|0|80|200|4|0",
    "Level|level_1_1|1|120|54|0|0|0|0|5",
    "Level|level_1_2|0|120|1|0|0|0|0|5",
    "Level|level_1_3|0|90|1|0|0|0|0|5",
    "Level|level_1_4|0|90|1|0|0|0|0|5",
    "Level|level_1_5|0|90|1|0|0|0|0|5",
    "Level|level_1_6|0|90|1|0|0|0|0|5",
    "Level|level_1_7|0|90|1|0|0|0|0|5",
    "Level|level_1_8|0|90|1|0|0|0|0|5",
    "Level|level_1_9|0|90|1|0|0|0|0|5",
    "Level|level_1_10|0|90|1|0|0|0|0|5",
    "Level|level_2_1|0|60|1|0|0|0|0|10",
    "Level|level_2_2|0|60|1|0|0|0|0|10",
    "Level|level_2_3|0|60|1|0|0|0|0|10",
    "Level|level_2_4|0|60|1|0|0|0|0|10",
    "Level|level_2_5|0|60|1|0|0|0|0|10",
    "Level|level_2_6|0|60|1|0|0|0|0|10",
    "Level|level_2_7|0|60|1|0|0|0|0|10",
    "Level|level_2_8|0|60|1|0|0|0|0|10",
    "Level|level_2_9|0|60|1|0|0|0|0|10",
    "Level|level_2_10|0|60|1|0|0|0|0|10",
    "Level|level_3_1|0|45|1|0|0|0|0|15",
    "Level|level_3_2|0|45|1|0|0|0|0|15",
    "Level|level_3_3|0|45|1|0|0|0|0|15",
    "Level|level_3_4|0|45|1|0|0|0|0|15",
    "Level|level_3_5|0|45|1|0|0|0|0|15",
    "Level|level_3_6|0|45|1|0|0|0|0|15",
    "Level|level_3_7|0|45|1|0|0|0|0|15",
    "Level|level_3_8|0|45|1|0|0|0|0|15",
    "Level|level_3_9|0|45|1|0|0|0|0|15",
    "Level|level_3_10|0|45|1|0|0|0|0|15",
    "Level|level_4_1|0|90|1|0|0|0|0|20",
    "Level|level_4_2|0|90|1|0|0|0|0|20",
    "Level|level_4_3|0|90|1|0|0|0|0|20",
    "Level|level_4_4|0|90|1|0|0|0|0|20",
    "Level|level_4_5|0|90|1|0|0|0|0|20",
    "Level|level_4_6|0|90|1|0|0|0|0|20",
    "Level|level_4_7|0|90|1|0|0|0|0|20",
    "Level|level_4_8|0|90|1|0|0|0|0|20",
    "Level|level_4_9|0|90|1|0|0|0|0|20",
    "Level|level_4_10|0|150|1|0|0|0|0|20",
    "Coin|coin1|20|1000|1000",
    "Coin|coin2|50|2500|2500",
    "Coin|coin3|120|6000|6000",
    "Coin|coin4|250|13000|13000",
    "Coin|coin5|650|33000|33000",
    "Coin|coin6|1400|75000|75000",
    "Buck|diamond1|1.99|20|20",
    "Buck|diamond2|4.99|50|50",
    "Buck|diamond3|9.99|120|120",
    "Buck|diamond4|19.99|250|250",
    "Buck|diamond5|49.99|650|650",
    "Buck|diamond6|99.99|1400|1400",
    "MyRank|rank1|64|com|1000|1",
    "MyRank|rank2|121|com|628|2",
    "MyRank|rank3|50|com|589|3",
    "MyRank|rank4|83|com|536|4",
    "MyRank|rank5|215|com|402|5",
    "MyRank|rank6|207|com|353|6",
    "MyRank|rank7|318|com|271|7",
    "MyRank|rank8|429|com|197|8",
    "MyRank|rank9|156|com|124|9",
    "MyRank|rank10|782|com|55|10",
    "DateAward|date_award_1|150|Day1",
    "DateAward|date_award_2|300|Day2",
    "DateAward|date_award_3|400|Day3",
    "DateAward|date_award_4|500|Day4",
    "DateAward|date_award_5|600|Day5",
    "DateAward|date_award_6|800|Day6",
    "DateAward|date_award_7|1000|Day7",
    "Achievement|achievement01|Complete tutorial|Complete tutorial|10|0|0|chengjiu_12|0|1",
    "Achievement|achievement02|Just Love it|Play the game\nfor 5 minutes.|2|0|0|chengjiu_6|0|300",
    "Achievement|achievement03|Immersive|Play the game\nfor 1 hours.|5|0|0|chengjiu_6|0|3600",
    "Achievement|achievement04|Addictive|Play the game\ncontinuously for 7 days.|10|0|0|chengjiu_2|0|7",
    "Achievement|achievement05|Welcome Back|Not play the\ngame for 7 days.|5|0|0|chengjiu_3|0|7",
    "Achievement|achievement06|Novice Runner|Complete Scene 1|5|0|0|chengjiu_4|0|1",
    "Achievement|achievement07|Rookie Runner|Complete Scene 2|10|0|0|chengjiu_4|0|1",
    "Achievement|achievement08|Mavin Runner|Complete Scene 3|15|0|0|chengjiu_4|0|1",
    "Achievement|achievement09|Tavrixner|Complete Scene 4|20|0|0|chengjiu_4|0|1",
    "Achievement|achievement10|Survior|Revive 1 times.|1|0|0|chengjiu_5|0|1",
    "Achievement|achievement11|Brave Survior|Revive 5 times.|2|0|0|chengjiu_5|0|5",
    "Achievement|achievement12|Super Survior|Revive 10 times.|3|0|0|chengjiu_5|0|10",
    "Achievement|achievement13|Amazing Survior|Revive 50 times.|5|0|0|chengjiu_5|0|50",
    "Achievement|achievement14|Crazy Survior|Revive 100 times.|10|0|0|chengjiu_5|0|100",
    "Achievement|achievement15|Bronze|Get 30 stars.|2|0|0|chengjiu_7|0|30",
    "Achievement|achievement16|Silver|Get 60 stars.|3|0|0|chengjiu_7|0|60",
    "Achievement|achievement17|Golden|Get 90 stars.|5|0|0|chengjiu_7|0|90",
    "Achievement|achievement18|Legend|Get 120 stars.|10|0|0|chengjiu_7|0|120",
    "Achievement|achievement19|Running Mania|Knock down\n30 times.|1|0|0|chengjiu_8|0|30",
    "Achievement|achievement20|Running Fever|Knock down\n50 times.|2|0|0|chengjiu_8|0|50",
    "Achievement|achievement21|Running Extreme|Knock down\n100 times.|3|0|0|chengjiu_8|0|100",
    "Achievement|achievement22|Running Craze|Knock down\n300 times.|5|0|0|chengjiu_8|0|300",
    "Achievement|achievement23|Running Legends|Knock down\n500 times.|10|0|0|chengjiu_8|0|500",
    "Achievement|achievement24|Customization|Purchase a\ncustomization item.|5|0|0|chengjiu_10|0|1",
    "Achievement|achievement25|Attribute++|Purchase a\nnew character.|5|0|0|chengjiu_11|0|1",
    "Achievement|achievement26|Special Booster|Purchase a\nspecial booster.|5|0|0|chengjiu_9|0|1",
    "Achievement|achievement27|Free Coins|Get 9999\ncoins for free.|5|0|0|chengjiu_1|0|9999",
    "Tips|Tip_1|Slide your left thumb right to run.",
    "Tips|Tip_2|Slide your left thumb to move backwards or forwards.",
    "Tips|Tip_3|Tap the right side of the screen to jump.",
    "Tips|Tip_4|Slide your left thumb down  to crouch.",
    "Tips|Tip_5|When you are moving you will jump forwards.",
    "Tips|Tip_6|If you get stuck on something, tap the screen to shake yourself off.",
    "Tips|Tip_7|Pass through hammers to get the collection.",
    "Tips|Tip_8|Sometimes you could lie on the edge of platforms.",
    "Tips|Tip_9|Be careful on the falling ball, they never miss on slow man.",
    "Tips|Tip_10|Adjust your jump in mid air by sliding your left thumb sideways.",
    "Tips|Tip_11|You can not choose a character you have not buy to start a game.",
    "Tips|Tip_12|Use boosters will make your chanllenge easier.",
    "Tips|Tip_13|You will lost one star when you run over time.",
    "Tips|Tip_14|Game setting can reopen the replay mode.",
};

// Gives the second cell of a line, which is the record's key. In "Coin|coin1|20|1000|1000" the
// first bar is at 4 and the next at 10, so five characters from position 5 are taken: coin1. If
// there were no second bar, the rest of the line would be returned.
std::string keyOf(const std::string& line) {
    size_t a = line.find('|');
    return line.substr(a + 1, line.find('|', a + 1) - a - 1);
}

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class CatalogueTest : public ProfileTest {};

TEST_F(CatalogueTest, EmptyStoreGivesExactlyTheBuiltInRecords) {
    Init init;
    ASSERT_EQ(std::size(kExpected), 134u);
    // The same size on both sides, together with each expected key being found below, leaves no
    // room for an extra record, as the expected keys are all different.
    EXPECT_EQ(init.hash.size(), 134u);
    std::map<std::string, int> kinds;
    for (const char* line : kExpected) {
        std::string want = line;
        auto it = init.hash.find(keyOf(want));
        // Stops the test here if the key is missing, because the next lines read through the
        // iterator and must not do so at the end of the table.
        ASSERT_NE(it, init.hash.end()) << keyOf(want);
        EXPECT_EQ(kindAndFields(it->second), want);
        // Counts the kind named at the start of the expected line. The comparison just above ties
        // that name to the record's real type.
        ++kinds[want.substr(0, want.find('|'))];
        // Asked through a visit because file belongs to each record type and not to the variant.
        // The records must share the one FileUtils instance.
        EXPECT_EQ(std::visit([](const auto& r) { return r.file; }, it->second), &FileUtils::getInstance());
    }
    // The counts add up to the 134 checked above, so a record that changes its kind shows here
    // even though the total stays the same.
    const std::map<std::string, int> counts = {{"Item", 4},  {"Clothes", 12},  {"Character", 4}, {"Scene", 4},
                                               {"Level", 40}, {"Coin", 6},     {"Buck", 6},       {"MyRank", 10},
                                               {"DateAward", 7}, {"Achievement", 27}, {"Tips", 14}};
    EXPECT_EQ(kinds, counts);
    // Floats are the exact 32-bit values of the texts.
    EXPECT_EQ(init.find<Buck>("diamond1")->cost, 1.99f);
    EXPECT_EQ(init.find<Character>("char_1")->speed, 3.7f);
    EXPECT_EQ(init.find<Item>("item04")->jump, 0.5f);
    // The key exists but belongs to a Buck. Asking for it as another kind gives null, so a caller
    // has to name the right type as well as the key.
    EXPECT_EQ(init.find<Scene>("diamond1"), nullptr);
}

TEST_F(CatalogueTest, StoredFieldsLoadOverBuiltInValuesFieldByField) {
    struct Seed {
        const char* key;
        const char* text;
    };
    // Mixes fields that are stored with fields that are not. item_coin, a level's cost, a scene's
    // star, a date award's cash and a tip's text are planted with changed values and must have no
    // effect. Other fields, such as an item's count, a coin pack's coin or the four cells of a
    // rank, must replace the built-in values. The last entry is text where a number is expected.
    const Seed seeds[] = {
        {"item02count", "4"},          {"item02item_coin", "1"},  // not a stored field: ignored
        {"level_2_3have", "1"},         {"level_2_3best_time", "55"}, {"level_2_3star", "3"},
        {"level_2_3score", "9"},        {"level_2_3complete", "1"},   {"level_2_3cost", "1"},
        {"scene_3have", "1"},           {"scene_3complete", "1023"},  {"scene_3star", "0"},
        {"char_3have", "1"},            {"cloth_2_2have", "1"},       {"coin1coin", "1500"},
        {"diamond6diamond", "2000"},    {"rank4time", "5"},           {"rank4name", "Zed"},
        {"rank4meter", "6"},            {"rank4num", "7"},            {"achievement05have", "1"},
        {"achievement05complete", "1"}, {"date_award_1cash", "1"},    {"Tip_1text", "changed"},
        {"level_1_1have", "not a number"},
    };
    // Planted before Init is built, since the stored values are read while it is being built.
    for (const auto& s : seeds) seed(s.key, s.text);
    // Listening has to begin before Init too, or the message about the damaged value would be
    // missed.
    eng::LogCapture log;
    Init init;
    // Each line is the built-in one with only its loaded cells changed. level_2_3 takes have 1,
    // best_time 55, star 3, score 9 and complete 1 from the store, but keeps its target of 60 and
    // its cost of 10, although a cost of 1 was planted. date_award_1 and Tip_1 come out just as
    // built in.
    const char* const want[] = {
        "Item|item02|Shield|2000|0|Make you invincible 5 sec.|0|0|5|4|item_02",
        "Level|level_2_3|1|60|1|55|3|9|1|10",
        "Scene|scene_3|1|40|150|3|1023",
        "Character|char_3|Woody|1|2|4.5|4|0|200",
        "Clothes|cloth_2_2|Laker|2|8000|0|[]|1",
        "Coin|coin1|20|1000|1500",
        "Buck|diamond6|99.99|1400|2000",
        "MyRank|rank4|5|Zed|6|7",
        "Achievement|achievement05|Welcome Back|Not play the\ngame for 7 days.|5|1|1|chengjiu_3|0|7",
        "DateAward|date_award_1|150|Day1",
        "Tips|Tip_1|Slide your left thumb right to run.",
        // A damaged value keeps the built-in one, and the catalogue still loads.
        "Level|level_1_1|1|120|54|0|0|0|0|5",
    };
    // at() throws if the key is missing, which fails the test instead of adding an empty record as
    // the index operator would.
    for (const char* w : want) EXPECT_EQ(kindAndFields(init.hash.at(keyOf(w))), w);
    // The message names the full store key, which points to both the record and the field.
    EXPECT_TRUE(log.contains("level_1_1have"));
}

TEST_F(CatalogueTest, SaveWritesOnlyTheStoredFieldsUnderKeyPlusFieldName) {
    Init init;
    // find gives a pointer to the record inside init, so the changes below are made to the
    // catalogue itself and not to a copy. The reference is good only as long as init lives.
    Level& l = *init.find<Level>("level_1_2");
    l.have = 1;
    l.best_time = 61;
    l.star = 2;
    l.complete = 1;
    // Nothing reaches the store until this call; setting the fields changes memory only.
    l.save();
    EXPECT_EQ(stored("level_1_2have"), "1");
    EXPECT_EQ(stored("level_1_2best_time"), "61");
    EXPECT_EQ(stored("level_1_2star"), "2");
    // score was not touched and still has its built-in 0, yet it is written: save puts out the
    // stored fields whether or not they changed.
    EXPECT_EQ(stored("level_1_2score"), "0");
    EXPECT_EQ(stored("level_1_2complete"), "1");
    // cost comes from the built-in catalogue alone, so a later change to the built-in price is not
    // held back by an old save.
    EXPECT_FALSE(stored("level_1_2cost"));
    // A text field goes through the same path as the numbers, and a record that was not edited can
    // be saved too.
    init.find<MyRank>("rank1")->save();
    EXPECT_EQ(stored("rank1name"), "com");
    init.find<Item>("item01")->save();
    EXPECT_EQ(stored("item01count"), "1");
    // Saving is allowed on a date award, but its cash stays out of the store, just as a planted
    // cash was ignored on loading.
    init.find<DateAward>("date_award_1")->save();
    EXPECT_FALSE(stored("date_award_1cash"));
    restart();
    // A second catalogue, built from the store after the restart. Its 61 can only have come from
    // what save wrote, since the built-in best_time is 0.
    Init again;
    EXPECT_EQ(again.find<Level>("level_1_2")->best_time, 61);
}

}  // namespace
