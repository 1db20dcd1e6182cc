// The built-in tables: shape, row counts, columns and their kinds, the line layout,
// and that every cross-reference names a row that exists. Three texts carry a ","
// before their closing "]"; they are read with RapidJSON's trailing-comma mode,
// since nlohmann's reader (3.11) has none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/TypeRegistry.h"
#include "persistence/json/pellam/JsonConverter.h"
#include "persistence/tables/AchievementsData.h"
#include "persistence/tables/FishData.h"
#include "persistence/tables/GlobalData.h"
#include "persistence/tables/JsonFish.h"
#include "persistence/tables/MissionData.h"
#include "persistence/tables/PlayerXPData.h"
#include "persistence/tables/PropsData.h"
#include "persistence/tables/SceneData.h"
#include "persistence/tables/TreasureData.h"
#include "persistence/tables/TreasureRewardData.h"

namespace {

// Array is a bare array of rows, Object a single object that is itself the only row, and List an
// object whose one member "List" holds the row array.
enum class Shape { Array, Object, List };
// i: whole number, d: number with a decimal point, n: either, t: text
struct Table {
    const char* name;
    // Points at the table's own string, so the text is not copied and must outlive this entry.
    const std::string* text;
    Shape shape;
    size_t rows;
    // Drives two checks: whether a separator follows the last row too, and whether a strict parser
    // must refuse the text.
    bool trailingComma;
    // Matched by position and exact spelling, so the order here is part of the check, and "No" and
    // "NO" are different columns.
    std::vector<std::pair<const char*, char>> columns;
};

// Built on the first call and kept for the rest of the run, so references and pointers to its
// entries stay valid.
const std::vector<Table>& Tables() {
    static const std::vector<Table> t{
        {"FishData", &FishData::Data, Shape::Array, 46, false,
         {{"IsComplete", 'i'}, {"UID", 't'}, {"ObjectType", 't'}, {"No", 'i'}, {"Order", 'i'}, {"Name", 't'}, {"Probability", 'i'},
          {"Grade", 't'}, {"Weight", 'd'}, {"Strength", 'i'}, {"RecLurePropsPropID", 't'}, {"Coins", 'i'}, {"XP", 'i'},
          {"LocationSceneUID", 't'}}},
        {"GlobalData", &GlobalData::Data, Shape::Object, 1, false,
         {{"DistMax", 'i'}, {"DistMin", 'i'}, {"DistCatched", 'i'}, {"DepthMax", 'i'}, {"CastCoef", 'd'}, {"TWaitCoef", 'd'},
          {"DistCoef_Bite", 'd'}, {"ReelStrengthCoef", 'd'}, {"ReelTensionCoef", 'i'}, {"LineTensionCoef", 'd'}, {"NReel_Activate", 'i'},
          {"NReel_PerSec", 'i'}, {"T_ReelRush", 'i'}, {"T_LineBreak", 'i'}, {"DefaultTank", 'i'}, {"FishIncByEnergy", 'd'},
          {"FishIncByBucks", 'd'}, {"FoodPriceBucks", 'i'}, {"FishIncMax", 'd'}, {"DefaultEnergy", 'i'}, {"EnergyCostPerCast", 'i'},
          {"EnergyRefillTime", 'i'}, {"EnergyRefillCount", 'i'}, {"CastGood", 'd'}, {"CastCreat", 'd'}, {"WeightIncGood", 'd'},
          {"WeightIncGreat", 'd'}}},
        {"SceneData", &SceneData::Data, Shape::List, 10, true,
         {{"IsComplete", 'i'}, {"UID", 't'}, {"ObjectType", 't'}, {"No", 'i'}, {"Order", 'i'}, {"Name", 't'}, {"Twait", 'i'},
          {"WeightCoef", 'n'}, {"Difficulty", 'i'}, {"PopFishFishUID", 't'}, {"UnlockLevel", 'i'}, {"WaterType", 't'}, {"SoundLoop", 't'},
          {"SoundRandom", 't'}}},
        {"TreasureData", &TreasureData::Data, Shape::List, 32, false,
         {{"IsComplete", 'i'}, {"UID", 't'}, {"ObjectType", 't'}, {"No", 'i'}, {"Order", 'i'}, {"Name", 't'},
          {"GroupTreasureRewardUID", 't'}, {"Probability", 'i'}, {"Grade", 't'}, {"LocationSceneUID", 't'}}},
        {"TreasureRewardData", &TreasureRewardData::Data, Shape::List, 8, false,
         {{"IsComplete", 'i'}, {"UID", 't'}, {"ObjectType", 't'}, {"No", 'i'}, {"Order", 'i'}, {"Name", 't'}, {"AwardCoins", 'i'}}},
        {"PlayerXPData", &PlayerXPData::Data, Shape::List, 50, false,
         {{"IsComplete", 'i'}, {"Level", 'i'}, {"MinXP", 'i'}, {"MaxXP", 'i'}, {"UpgradeXP", 'i'}}},
        {"PropsData", &PropsData::Data, Shape::List, 105, false,
         {{"IsComplete", 'i'}, {"UID", 't'}, {"ObjectType", 't'}, {"No", 'i'}, {"PropType", 't'}, {"ShopType", 't'}, {"PropID", 't'},
          {"Order", 'i'}, {"Name", 't'}, {"Strength", 'i'}, {"Tension", 'i'}, {"ReelSpeed", 'n'}, {"Distance", 'i'}, {"Depth", 'n'},
          {"Lucky", 'n'}, {"Target", 't'}, {"Attraction", 'n'}, {"Durability", 'i'}, {"Item1PropsPropID", 't'}, {"Item2PropsPropID", 't'},
          {"Item3PropsPropID", 't'}, {"Item4PropsPropID", 't'}, {"Item5PropsPropID", 't'}, {"Item6PropsPropID", 't'}, {"Num", 'i'},
          {"CurrencyPropsPropID", 't'}, {"NumCurrency", 'i'}, {"RepairCurrencyPropsPropID", 't'}, {"RepairCost", 'i'},
          {"Description", 't'}}},
        {"MissionData", &MissionData::Data, Shape::List, 50, true,
         {{"IsComplete", 'i'}, {"UID", 't'}, {"ObjectType", 't'}, {"NO", 'i'}, {"PlayerLevel", 'i'}, {"MissionName", 't'},
          {"MissionType", 't'}, {"Objective", 't'}, {"LocationSceneUID", 't'}, {"FishNum", 'i'}, {"FishFishUID", 't'}, {"Time", 'i'},
          {"AwardCoins", 'i'}, {"AwardXP", 'i'}, {"Star1", 'i'}, {"Star2", 'i'}, {"Star3", 'i'}}},
        {"AchievementsData", &AchievementsData::Data, Shape::List, 23, true,
         {{"IsComplete", 'i'}, {"NO", 'i'}, {"Order", 'i'}, {"Name", 't'}, {"Description", 't'}, {"RewardPropsPropID", 't'},
          {"nReward", 'i'}}},
    };
    return t;
}

// rows points into doc, or at doc itself, so a Parsed must stay where it was filled: after a move,
// the pointer could still refer to the old object.
struct Parsed {
    rapidjson::Document doc;
    const rapidjson::Value* rows = nullptr;  // the row array, or the one object
};

// Fills an object of the caller's because the ASSERT macros need a function returning void. They
// leave only this function, so rows stays null when the text does not parse or has another shape.
void Parse(const Table& t, Parsed& p) {
    // The flag is set for every table, so a stray comma passes here; the layout test tells the
    // strict texts from the others.
    p.doc.Parse<rapidjson::kParseTrailingCommasFlag>(t.text->c_str());
    ASSERT_FALSE(p.doc.HasParseError()) << rapidjson::GetParseError_En(p.doc.GetParseError()) << " at " << p.doc.GetErrorOffset();
    switch (t.shape) {
    case Shape::Array: ASSERT_TRUE(p.doc.IsArray()); p.rows = &p.doc; break;
    case Shape::Object: ASSERT_TRUE(p.doc.IsObject()); p.rows = &p.doc; break;
    case Shape::List:
        ASSERT_TRUE(p.doc.IsObject());
        ASSERT_EQ(p.doc.MemberCount(), 1u);
        // HasMember comes first because RapidJSON's operator[] requires the member to exist.
        ASSERT_TRUE(p.doc.HasMember("List") && p.doc["List"].IsArray());
        p.rows = &p.doc["List"];
        break;
    }
}

// Gives all shapes one form, so callers need not tell them apart. The pointers lead into p.doc and
// are valid only while p lives; p.rows must have been set by Parse.
std::vector<const rapidjson::Value*> Rows(const Table& t, const Parsed& p) {
    std::vector<const rapidjson::Value*> out;
    if (t.shape == Shape::Object) out.push_back(p.rows);
    else
        for (const auto& r : p.rows->GetArray()) out.push_back(&r);
    return out;
}

TEST(StaticTables, RowsHaveTheirColumnsInOrderWithTheirKinds) {
    for (const Table& t : Tables()) {
        SCOPED_TRACE(t.name);
        Parsed p;
        Parse(t, p);
        // A fatal failure inside Parse does not end this test, so it has to be asked for before
        // Rows follows a pointer that may be null.
        if (::testing::Test::HasFatalFailure()) continue;
        const auto rows = Rows(t, p);
        EXPECT_EQ(rows.size(), t.rows);
        std::set<char> seenInNumberColumns;
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_TRUE(rows[i]->IsObject()) << "row " << i;
            // Equal counts keep t.columns[c] below within bounds, and also catch a column too many
            // or too few.
            ASSERT_EQ(rows[i]->MemberCount(), t.columns.size()) << "row " << i;
            size_t c = 0;
            // RapidJSON keeps members in the order of the text, so walking them beside t.columns
            // checks the order as well as the names.
            for (auto m = rows[i]->MemberBegin(); m != rows[i]->MemberEnd(); ++m, ++c) {
                const auto& [name, kind] = t.columns[c];
                ASSERT_STREQ(m->name.GetString(), name) << "row " << i;
                const rapidjson::Value& v = m->value;
                // RapidJSON types a number by how it is written: 5 passes 'i' and 'n' but not 'd',
                // while 5.0 passes 'd' and 'n' but not 'i'. Kind 'n' serves columns that mix both
                // forms.
                const bool ok = kind == 't'   ? v.IsString()
                                : kind == 'i' ? v.IsInt64()
                                : kind == 'd' ? v.IsDouble()
                                              : v.IsNumber();
                // Not fatal, so one run reports each cell of a wrong kind; a wrong name above ends
                // the test, since the columns after it would be out of step.
                EXPECT_TRUE(ok) << "row " << i << " column " << name << " is not of kind " << kind;
            }
        }
    }
}

TEST(StaticTables, TextsKeepTheirLineLayout) {
    for (const Table& t : Tables()) {
        SCOPED_TRACE(t.name);
        const std::string& s = *t.text;
        // Four characters leave room for separate line breaks at the start and the end. A shorter
        // text could pass both checks with the same pair, or make s.size() - 2 wrap around.
        ASSERT_GE(s.size(), 4u);
        EXPECT_EQ(s.substr(0, 2), "\r\n");
        EXPECT_EQ(s.substr(s.size() - 2), "\r\n");
        // Rows stand one per line, separated by a line holding only "," and an empty line.
        std::vector<std::string> lines;
        // Starts after the leading break and cuts at each later one. For "\r\nA\r\nB\r\n", at goes
        // 2, 5, 8 and gives the lines A and B; 8 is the size, so no empty line is added at the
        // end.
        for (size_t at = 2; at < s.size();) {
            const size_t end = s.find("\r\n", at);
            // Without this stop, a text not ending in a line break would make end + 2 wrap around
            // and restart near the beginning.
            ASSERT_NE(end, std::string::npos);
            lines.push_back(s.substr(at, end - at));
            at = end + 2;
        }
        size_t rowLines = 0;
        // A line counts as a row when it opens with '{' and closes with '}'. The header {"List":[
        // closes with a bracket and is not counted.
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty() && lines[i].front() == '{' && lines[i].back() == '}' && lines[i] != "{\"List\":[") {
                ++rowLines;
                // rowLines already includes this row, so the two are equal at the last expected
                // one. FishData thus needs 45 separators for 46 rows, SceneData 10 for 10 because
                // of its trailing comma.
                const bool last = rowLines == t.rows;
                if (!last || t.trailingComma) {
                    // Makes sure both lines after the row exist before they are read.
                    ASSERT_LT(i + 2, lines.size());
                    EXPECT_EQ(lines[i + 1], ",");
                    EXPECT_EQ(lines[i + 2], "");
                }
            }
        EXPECT_EQ(rowLines, t.rows);
        // Exactly the three texts with a trailing comma are no strict JSON.
        EXPECT_EQ(eng::Json::parse(s, nullptr, false).is_discarded(), t.trailingComma);
    }
}

// Collects the distinct texts of one column. Each row must have that column and hold a text in it.
// The strings are copied, so the set outlives the parsed document.
std::set<std::string> Keys(const char* table, const char* column) {
    for (const Table& t : Tables())
        if (std::string(t.name) == table) {
            Parsed p;
            Parse(t, p);
            std::set<std::string> out;
            for (const auto* r : Rows(t, p)) out.insert((*r)[column].GetString());
            return out;
        }
    // An unknown table name gives an empty set, against which every lookup fails.
    return {};
}

TEST(StaticTables, ReferencesNameExistingRows) {
    // Props are referred to by PropID, the other three tables by UID.
    const auto fish = Keys("FishData", "UID"), scenes = Keys("SceneData", "UID"), sets = Keys("TreasureRewardData", "UID"),
               props = Keys("PropsData", "PropID");
    // A set drops duplicates, so a size equal to the row count also proves that the keys are
    // unique.
    EXPECT_EQ(fish.size(), 46u);
    EXPECT_EQ(props.size(), 105u);
    for (const Table& t : Tables()) {
        SCOPED_TRACE(t.name);
        Parsed p;
        Parse(t, p);
        for (const auto* r : Rows(t, p))
            for (auto m = r->MemberBegin(); m != r->MemberEnd(); ++m) {
                const std::string col = m->name.GetString();
                // Only texts can be references, and a row's own key names itself.
                if (!m->value.IsString() || col == "UID" || col == "PropID") continue;
                const std::string v = m->value.GetString();
                // The column must be longer than the tail: "LocationSceneUID" has 16 characters,
                // and its last 8 are compared with "SceneUID".
                auto endsWith = [&](const std::string& tail) { return col.size() > tail.size() && col.compare(col.size() - tail.size(), tail.size(), tail) == 0; };
                // The column's ending picks the table, so "PopFishFishUID" leads to fish and
                // "Item1PropsPropID" to props. Only a prop reference may be empty; an empty fish,
                // scene or reward reference is looked up and fails.
                const std::set<std::string>* target = endsWith("FishUID")             ? &fish
                                                      : endsWith("SceneUID")            ? &scenes
                                                      : endsWith("TreasureRewardUID")   ? &sets
                                                      : endsWith("PropsPropID") && !v.empty() ? &props
                                                                                        : nullptr;
                if (target) {
                    EXPECT_TRUE(target->count(v)) << col << " = " << v;
                }
            }
    }
}

TEST(StaticTables, FishRowsReadIntoTheirRecord) {
    const auto fish = JsonPellam::JsonConverter::Deserialize<std::vector<JsonFish>>(FishData::Data);
    ASSERT_EQ(fish.size(), 46u);
    EXPECT_EQ(fish[0].UID, "F001");
    // Pins the order of the fields, which is that of the table's columns, and the number format:
    // Weight prints as 0.2 without padding zeros.
    EXPECT_EQ(fish[0].ToString(),
              "[JsonFish: IsComplete=0, UID=F001, ObjectType=Fish, No=1, Order=1, Name=Bluegill, Probability=60, Grade=Common, "
              "Weight=0.2, Strength=5, RecLurePropsPropID=LURE_01, Coins=10, XP=5, LocationSceneUID=S01]");
    // Compares only the beginning, enough to show that members are written in column order and
    // without blanks.
    EXPECT_THAT(JsonPellam::JsonConverter::Serialize(fish[0]), ::testing::StartsWith(R"({"IsComplete":0,"UID":"F001","ObjectType")"));
}

}  // namespace
