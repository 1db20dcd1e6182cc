/*
 * Fills the catalogue from constant tables, one row per record, except for the 40 levels, whose
 * values are computed. The constructor walks the tables in turn, copies each row into a fresh
 * record and hands it to add, which loads the stored fields and then moves the record into hash.
 * The key has to be set before add, since it names both the stored fields and the table entry. A
 * changed table value for a stored field shows only where nothing is stored for it yet.
 */
#include "profile/info/Init.h"

#include <cassert>
#include <utility>

namespace Corvel::Info {
namespace {

struct ItemRow {
    const char* key;
    const char* name;
    int coin;
    const char* tips;
    float speed, jump, time;
    int count;
    const char* icon;
};
// The seconds in each tips text repeat the time column, so change them together. Boots starts with
// a count of 1, and a stored count replaces that, even a stored 0.
constexpr ItemRow kItems[] = {
    {"item01", "Boots", 500, "Running as flash in 7 sec.", 2, 0, 7, 1, "item_01"},
    {"item02", "Shield", 2000, "Make you invincible 5 sec.", 0, 0, 5, 0, "item_02"},
    {"item03", "Freeze", 200, "Stop the time record 15 sec.", 0, 0, 15, 0, "item_03"},
    {"item04", "Dope", 500, "Improve athletic ability 7 sec.", 1, 0.5f, 7, 0, "item_04"},
};

struct ClothRow {
    const char* key;
    const char* name;
    const char* charId;
    int coin;
    int have;
};
// The first cloth of each character costs nothing and starts owned. The first digit in the key
// repeats charId.
constexpr ClothRow kClothes[] = {
    {"cloth_1_1", "Sport", "1", 0, 1},     {"cloth_1_2", "US", "1", 2000, 0},
    {"cloth_1_3", "Show", "1", 7000, 0},   {"cloth_2_1", "Beach", "2", 0, 1},
    {"cloth_2_2", "Laker", "2", 8000, 0},  {"cloth_2_3", "Asian", "2", 3000, 0},
    {"cloth_3_1", "West", "3", 0, 1},      {"cloth_3_2", "Mex", "3", 12000, 0},
    {"cloth_3_3", "Woody", "3", 30000, 0}, {"cloth_4_1", "Moon", "4", 0, 1},
    {"cloth_4_2", "Demac", "4", 12000, 0}, {"cloth_4_3", "Buzz", "4", 30000, 0},
};

// Here jump comes before speed, the reverse of ItemRow. Both are floats, so a swapped pair would
// compile unnoticed.
struct CharacterRow {
    const char* key;
    const char* name;
    int have;
    float jump, speed;
    int life, coin, diamond;
};
// No row has more than one price above zero: char_2 costs coins, char_3 and char_4 cost diamonds,
// and char_1 is free and starts owned.
constexpr CharacterRow kCharacters[] = {
    {"char_1", "Ally", 1, 2, 3.7f, 3, 0, 0},
    {"char_2", "Flash", 0, 1.5f, 4, 3, 6000, 0},
    {"char_3", "Woody", 0, 2, 4.5f, 4, 0, 200},
    {"char_4", "Space", 0, 2.5f, 4, 5, 0, 220},
};

struct SceneRow {
    const char* key;
    int have, star, costDiamond, num;
};
// Only scene_1 starts open. The others carry two conditions, a star total and a diamond price;
// scene_2 has 20 stars and 100 diamonds.
constexpr SceneRow kScenes[] = {
    {"scene_1", 1, 0, 0, 1},
    {"scene_2", 0, 20, 100, 2},
    {"scene_3", 0, 40, 150, 3},
    {"scene_4", 0, 80, 200, 4},
};

struct CoinRow {
    const char* key;
    int costDiamond;
    const char* tips;
    int coin;
};
// Each pack costs exactly the diamonds that the kBucks pack of the same number contains: coin3
// costs 120 and diamond3 holds 120. The tips text repeats the coin amount but is not stored, so
// loading a stored amount leaves the text as it is here.
constexpr CoinRow kCoins[] = {
    {"coin1", 20, "1000", 1000},   {"coin2", 50, "2500", 2500},     {"coin3", 120, "6000", 6000},
    {"coin4", 250, "13000", 13000}, {"coin5", 650, "33000", 33000}, {"coin6", 1400, "75000", 75000},
};

struct BuckRow {
    const char* key;
    float cost;
    const char* tips;
    int diamond;
};
constexpr BuckRow kBucks[] = {
    {"diamond1", 1.99f, "20", 20},   {"diamond2", 4.99f, "50", 50},     {"diamond3", 9.99f, "120", 120},
    {"diamond4", 19.99f, "250", 250}, {"diamond5", 49.99f, "650", 650}, {"diamond6", 99.99f, "1400", 1400},
};

struct RankRow {
    const char* key;
    int time, meter, num;
};
// The rows are ordered by falling meter, from 1000 down to 55, with num as the place; time plays
// no part in the order.
constexpr RankRow kRanks[] = {
    {"rank1", 64, 1000, 1}, {"rank2", 121, 628, 2}, {"rank3", 50, 589, 3},  {"rank4", 83, 536, 4},
    {"rank5", 215, 402, 5}, {"rank6", 207, 353, 6}, {"rank7", 318, 271, 7}, {"rank8", 429, 197, 8},
    {"rank9", 156, 124, 9}, {"rank10", 782, 55, 10},
};

struct AwardRow {
    const char* key;
    int cash;
    const char* tips;
};
constexpr AwardRow kAwards[] = {
    {"date_award_1", 150, "Day1"}, {"date_award_2", 300, "Day2"}, {"date_award_3", 400, "Day3"},
    {"date_award_4", 500, "Day4"}, {"date_award_5", 600, "Day5"}, {"date_award_6", 800, "Day6"},
    {"date_award_7", 1000, "Day7"},
};

struct AchievementRow {
    const char* key;
    const char* name;
    const char* description;
    int reward;
    const char* icon;
    int target;
};
// The number at the end of a key decides which counter Achievement::refresh tests, so moving a row
// to another number changes its condition. The target here only fills target_num; the limit that
// completes the achievement is in refresh.
constexpr AchievementRow kAchievements[] = {
    {"achievement01", "Complete tutorial", "Complete tutorial", 10, "chengjiu_12", 1},
    {"achievement02", "Just Love it", "Play the game\nfor 5 minutes.", 2, "chengjiu_6", 300},
    {"achievement03", "Immersive", "Play the game\nfor 1 hours.", 5, "chengjiu_6", 3600},
    {"achievement04", "Addictive", "Play the game\ncontinuously for 7 days.", 10, "chengjiu_2", 7},
    {"achievement05", "Welcome Back", "Not play the\ngame for 7 days.", 5, "chengjiu_3", 7},
    {"achievement06", "Novice Runner", "Complete Scene 1", 5, "chengjiu_4", 1},
    {"achievement07", "Rookie Runner", "Complete Scene 2", 10, "chengjiu_4", 1},
    {"achievement08", "Mavin Runner", "Complete Scene 3", 15, "chengjiu_4", 1},
    {"achievement09", "Tavrixner", "Complete Scene 4", 20, "chengjiu_4", 1},
    {"achievement10", "Survior", "Revive 1 times.", 1, "chengjiu_5", 1},
    {"achievement11", "Brave Survior", "Revive 5 times.", 2, "chengjiu_5", 5},
    {"achievement12", "Super Survior", "Revive 10 times.", 3, "chengjiu_5", 10},
    {"achievement13", "Amazing Survior", "Revive 50 times.", 5, "chengjiu_5", 50},
    {"achievement14", "Crazy Survior", "Revive 100 times.", 10, "chengjiu_5", 100},
    {"achievement15", "Bronze", "Get 30 stars.", 2, "chengjiu_7", 30},
    {"achievement16", "Silver", "Get 60 stars.", 3, "chengjiu_7", 60},
    {"achievement17", "Golden", "Get 90 stars.", 5, "chengjiu_7", 90},
    {"achievement18", "Legend", "Get 120 stars.", 10, "chengjiu_7", 120},
    {"achievement19", "Running Mania", "Knock down\n30 times.", 1, "chengjiu_8", 30},
    {"achievement20", "Running Fever", "Knock down\n50 times.", 2, "chengjiu_8", 50},
    {"achievement21", "Running Extreme", "Knock down\n100 times.", 3, "chengjiu_8", 100},
    {"achievement22", "Running Craze", "Knock down\n300 times.", 5, "chengjiu_8", 300},
    {"achievement23", "Running Legends", "Knock down\n500 times.", 10, "chengjiu_8", 500},
    {"achievement24", "Customization", "Purchase a\ncustomization item.", 5, "chengjiu_10", 1},
    {"achievement25", "Attribute++", "Purchase a\nnew character.", 5, "chengjiu_11", 1},
    {"achievement26", "Special Booster", "Purchase a\nspecial booster.", 5, "chengjiu_9", 1},
    {"achievement27", "Free Coins", "Get 9999\ncoins for free.", 5, "chengjiu_1", 9999},
};

// A tip's key comes from its position, so inserting a line shifts the keys of those after it. Tips
// store nothing, so no saved data is affected.
constexpr const char* kTips[] = {
    "Slide your left thumb right to run.",
    "Slide your left thumb to move backwards or forwards.",
    "Tap the right side of the screen to jump.",
    "Slide your left thumb down  to crouch.",
    "When you are moving you will jump forwards.",
    "If you get stuck on something, tap the screen to shake yourself off.",
    "Pass through hammers to get the collection.",
    "Sometimes you could lie on the edge of platforms.",
    "Be careful on the falling ball, they never miss on slow man.",
    "Adjust your jump in mid air by sliding your left thumb sideways.",
    "You can not choose a character you have not buy to start a game.",
    "Use boosters will make your chanllenge easier.",
    "You will lost one star when you run over time.",
    "Game setting can reopen the replay mode.",
};

// Target time, default time and price of level l (1..10) of scene s (1..4).
struct LevelValues {
    int target, defaultTime, cost;
};
// Level 1 of scene 1 gets a default time of 54, every other level 1. The default branch serves
// scene 4. For example, (1, 3) gives a target of 90 and a price of 5, while (4, 10) gives 150 and
// 20.
LevelValues levelValues(int s, int l) {
    int defaultTime = s == 1 && l == 1 ? 54 : 1;
    switch (s) {
    case 1: return {l <= 2 ? 120 : 90, defaultTime, 5};
    case 2: return {60, defaultTime, 10};
    case 3: return {45, defaultTime, 15};
    default: return {l == 10 ? 150 : 90, defaultTime, 20};
    }
}

}  // namespace

// Being private and called only by the constructor, this template can be defined here instead of
// in the header. It returns a reference to the record inside hash.
template <typename T>
T& Init::add(T record, bool load) {
    // Loading needs the concrete type, so it happens before the record becomes a Record variant.
    if (load) record.load();
    // The key is copied out first because the record, with its own key, is moved in the same
    // emplace call.
    std::string key = record.key;
    auto [it, inserted] = hash.emplace(std::move(key), std::move(record));
    // Where asserts are disabled, a duplicate key leaves the first record in place and drops the
    // new one. If the first is of another kind, std::get below throws std::bad_variant_access.
    assert(inserted && "catalogue keys are unique");
    (void)inserted;
    return std::get<T>(it->second);
}

Init::Init() {
    // The total of all records: 4 items, 12 clothes, 4 characters, 4 scenes, 40 levels, 6 coin
    // packs, 6 diamond packs, 10 ranks, 7 awards, 27 achievements and 14 tips. Reserving it avoids
    // rehashing while filling; a wrong number would cost only time or space.
    hash.reserve(134);
    for (const auto& r : kItems) {
        Item i;
        i.key = r.key;
        i.item_name = r.name;
        i.item_coin = r.coin;
        i.item_diamond = 0;
        i.tips = r.tips;
        i.speed = r.speed;
        i.jump = r.jump;
        i.time = r.time;
        i.count = r.count;
        i.icon = r.icon;
        add(std::move(i));
    }
    for (const auto& r : kClothes) {
        Clothes c;
        c.key = r.key;
        c.item_name = r.name;
        c.char_id = r.charId;
        c.item_coin = r.coin;
        c.item_diamond = 0;
        c.tips = "";
        c.have = r.have;
        add(std::move(c));
    }
    for (const auto& r : kCharacters) {
        Character c;
        c.key = r.key;
        c.name = r.name;
        c.have = r.have;
        c.jump = r.jump;
        c.speed = r.speed;
        c.life = r.life;
        c.char_coin = r.coin;
        c.char_diamond = r.diamond;
        add(std::move(c));
    }
    for (const auto& r : kScenes) {
        Scene s;
        s.key = r.key;
        s.have = r.have;
        s.star = r.star;
        s.cost_diamond = r.costDiamond;
        s.num = r.num;
        s.complete = 0;
        add(std::move(s));
    }
    for (int s = 1; s <= 4; ++s) {
        for (int l = 1; l <= 10; ++l) {
            LevelValues v = levelValues(s, l);
            Level lv;
            // The second underscore keeps scene and level apart: scene 1, level 10 becomes
            // "level_1_10".
            lv.key = "level_" + std::to_string(s) + "_" + std::to_string(l);
            // Only the very first level starts open; for the others have stays 0 unless the store
            // says otherwise.
            lv.have = s == 1 && l == 1 ? 1 : 0;
            lv.target_time = v.target;
            lv.default_time = v.defaultTime;
            lv.cost = v.cost;
            add(std::move(lv));
        }
    }
    for (const auto& r : kCoins) {
        Coin c;
        c.key = r.key;
        c.cost_diamond = r.costDiamond;
        c.tips = r.tips;
        c.coin = r.coin;
        add(std::move(c));
    }
    for (const auto& r : kBucks) {
        Buck b;
        b.key = r.key;
        b.cost = r.cost;
        b.tips = r.tips;
        b.diamond = r.diamond;
        add(std::move(b));
    }
    for (const auto& r : kRanks) {
        MyRank m;
        m.key = r.key;
        m.time = r.time;
        // Every row starts with this same name, and a stored name replaces it in add.
        m.name = "com";
        m.meter = r.meter;
        m.num = r.num;
        add(std::move(m));
    }
    for (const auto& r : kAwards) {
        DateAward d;
        d.key = r.key;
        d.cash = r.cash;
        d.tips = r.tips;
        add(std::move(d), false);  // daily-reward days are never loaded
    }
    for (const auto& r : kAchievements) {
        Achievement a;
        a.key = r.key;
        a.name = r.name;
        a.description = r.description;
        a.reward = r.reward;
        a.icon = r.icon;
        a.target_num = r.target;
        add(std::move(a));
    }
    int n = 1;
    for (const char* text : kTips) {
        Tips t;
        // Numbering starts at 1, so the first text becomes "Tip_1" and the last "Tip_14".
        t.key = "Tip_" + std::to_string(n++);
        t.text = text;
        add(std::move(t));
    }
}

}  // namespace Corvel::Info
