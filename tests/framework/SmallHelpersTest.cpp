/*
 * Tests several small helpers that don't depend on each other: a dictionary kept as two parallel
 * lists, a tolerant float comparison, a list search, a screen grid and the game's time scale. The
 * dictionary gets the closest look, because its lists can also be filled from data files and may
 * then differ in length. Tests that need engine state or data files use the framework fixture; the
 * others are plain tests.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ObjectBuilder.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "framework/TarnelDictionary.h"
#include "framework/cs/ListExtensions.h"
#include "framework/games/GameTimeHelper.h"
#include "framework/maths/MathHelper.h"
#include "framework/res/ResManager.h"
#include "framework/screens/ScreenHelper.h"
#include "tests/framework/FrameworkFixture.h"

namespace fwtest {

// A component that holds a table, so a template file can fill the two lists without going through
// Add.
class LatchTable : public eng::Component {
    ENG_OBJECT(LatchTable, eng::Component)
    TarnelDictionary<std::string, bool> reported;
};

// Exposes the stored lists.
class Table : public TarnelDictionary<std::string, int> {
public:
    // Takes lists of different lengths, a state that Add, ChangeValue and Remove don't lead to.
    void Store(std::vector<std::string> k, std::vector<int> v) {
        keys = std::move(k);
        values = std::move(v);
    }
};

}  // namespace fwtest

ENG_REGISTER(fwtest::LatchTable) { ENG_FIELD(reported); }

namespace {

using Pairs = std::vector<std::pair<std::string, int>>;

// Stops at the shorter list and does no lookup, so it neither overruns a damaged table nor empties
// it. It hides a difference in length, which is why the damage tests look at Keys and Values
// directly.
Pairs Entries(const TarnelDictionary<std::string, int>& t) {
    Pairs out;
    for (size_t i = 0; i < t.Keys().size() && i < t.Values().size(); ++i) out.emplace_back(t.Keys()[i], t.Values()[i]);
    return out;
}

TEST(TarnelDictionaryTest, AddRemoveChangeKeepTheListsAligned) {
    fwtest::Table t;
    t.Add("a", 1);
    t.Add("a", 2);
    t.Add("b", 2);
    t.Add("c", 3);
    EXPECT_EQ(Entries(t), (Pairs{{"a", 1}, {"b", 2}, {"c", 3}})) << "the first value of a key stays";
    // Changing an unknown key does not add it, and removing an unknown key further down does
    // nothing.
    t.ChangeValue("zzz", 9);
    t.ChangeValue("c", 30);
    t.Remove("b");
    t.Remove("missing");
    EXPECT_EQ(Entries(t), (Pairs{{"a", 1}, {"c", 30}}));
    int v = -1;
    EXPECT_TRUE(t.TryGetValue("c", v));
    EXPECT_EQ(v, 30);
    // A miss also overwrites the output: `v` goes from 30 to 0. A caller can't keep a preset
    // default in it.
    EXPECT_FALSE(t.TryGetValue("A", v)) << "exact comparison";
    EXPECT_EQ(v, 0) << "the empty value is handed back";
}

TEST(TarnelDictionaryTest, ADamagedTableIsEmptiedByItsFirstLookup) {
    fwtest::Table t;
    // Three keys against two values. Even "a", which has a value at its index, is not found: the
    // lookup drops the whole table instead of guessing which pairs still match.
    t.Store({"a", "b", "c"}, {1, 2});
    int v = -1;
    EXPECT_FALSE(t.TryGetValue("a", v)) << "whatever the key";
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(t.Keys().empty());
    EXPECT_TRUE(t.Values().empty());
    // Once emptied, the lists are aligned again and the table works as new.
    t.Add("a", 5);
    EXPECT_TRUE(t.TryGetValue("a", v));
}

class StoredTableTest : public fwtest::FrameworkFixture {};

TEST_F(StoredTableTest, TablesLoadFromDataFiles) {
    auto* latch = Qv::Res::ResManager::InstantiateComponent<fwtest::LatchTable>("Tables/participants");
    ASSERT_NE(latch, nullptr);
    // Read before any lookup, since the first one clears the table.
    EXPECT_EQ(latch->reported.Keys().size(), 3u);
    bool reported = true;
    EXPECT_FALSE(latch->reported.TryGetValue("menu", reported)) << "three keys and two values: damaged";
    EXPECT_TRUE(latch->reported.Keys().empty());

    // Loading accepts the misspelt file. Only Validate compares its keys with the registered
    // fields, and its error names the file and the dotted path of the key.
    auto bad = eng::Resources::Load<eng::Template>("Tables/misspelt");
    ASSERT_TRUE(bad);
    try {
        eng::ObjectBuilder::Validate(*bad);
        ADD_FAILURE() << "a misspelt key was accepted";
    } catch (const eng::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("misspelt.prefab.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("reported.valeus"), std::string::npos) << e.what();
    }
}

TEST(MathHelperTest, EqualInSinglePrecisionWithAnInclusiveBound) {
    // The default tolerance lies between these two cases: a difference of 0.01 passes, 0.02 does
    // not.
    EXPECT_TRUE(Qv::Maths::MathHelper::Equal(1.0f, 1.01f));
    EXPECT_FALSE(Qv::Maths::MathHelper::Equal(1.0f, 1.02f));
    // The difference is exactly 2, so this passes only because the bound itself counts as equal.
    EXPECT_TRUE(Qv::Maths::MathHelper::Equal(10.0f, 12.0f, 2.0f));
    EXPECT_TRUE(Qv::Maths::MathHelper::Equal(-0.05f, 0.05f, 0.1f));
    EXPECT_FALSE(Qv::Maths::MathHelper::Equal(0.0f, 0.25f, 0.1f));
}

TEST(ListExtensionsTest, FindOneReturnsTheFirstMatchOrNone) {
    std::vector<int> v{3, 8, 10, 12};
    // 8, 10 and 12 all match; the earliest wins.
    EXPECT_EQ(Qv::Cs::ListExtensions::FindOne(v, [](int x) { return x % 2 == 0; }), 8);
    // With no match the result is the element type's empty value, so a caller can't tell a found
    // empty string from nothing found.
    EXPECT_EQ(Qv::Cs::ListExtensions::FindOne(std::vector<std::string>{}, [](const std::string&) { return true; }), "");
    std::vector<eng::GameObject*> none;
    EXPECT_EQ(Qv::Cs::ListExtensions::FindOne(none, [](eng::GameObject*) { return true; }), nullptr);
}

class ScreenHelperTest : public fwtest::FrameworkFixture {};

TEST_F(ScreenHelperTest, PartOfScreenStaysInsideTheGrid) {
    // The expected numbers below all follow from this size.
    eng::Screen::setSize(1280, 720);
    using S = Qv::Screens::ScreenHelper;
    EXPECT_FLOAT_EQ(S::GetWidth(0.5f), 640.0f);
    EXPECT_FLOAT_EQ(S::GetHeight(0.25f), 180.0f);
    struct Case {
        float x, y;
        int cols, rows;
        eng::Vector2 cell;
    };
    // Cell sizes are cut to whole pixels: 3 columns of 1280 / 3 = 426 and 2 rows of 720 / 2 = 360.
    // So x 425 is still column 0 and 426 is column 1. The result is then held to the grid: y 2000
    // gives 2000 / 360 = 5, which becomes row 1. With 5000 columns the count is held to 1280, one
    // pixel each, so x 1279 is column 1279.
    const Case cases[] = {
        {0, 0, 3, 2, {0, 0}},
        {425, 359, 3, 2, {0, 0}},
        {426, 360, 3, 2, {1, 1}},
        {1279, 719, 3, 2, {2, 1}},  // 1279 / 426 = 3.002: the leftover pixels belong to the last column
        {-5, 2000, 3, 2, {0, 1}},   // off the screen: the nearest cell
        {640, 360, 0, -4, {0, 0}},  // counts held at 1
        {1279, 719, 5000, 1, {1279, 0}},  // at most one column per pixel
    };
    for (const auto& c : cases) EXPECT_EQ(S::PartOfScreen(c.x, c.y, c.cols, c.rows), c.cell) << c.x << "," << c.y;
    // 3.9 counts as 3 columns, so 700 / 426 gives column 1. Rounding to 4 would make columns of
    // 320 pixels and give column 2.
    EXPECT_EQ(S::PartOfScreen(eng::Vector2{700, 100}, eng::Vector2{3.9f, 2.2f}), (eng::Vector2{1, 0})) << "float counts cut toward zero";
    EXPECT_EQ(S::PartOfScreen(eng::Vector2{700, 400}, 2, 2), (eng::Vector2{1, 1}));
}

TEST_F(ScreenHelperTest, GameTimeScale) {
    Qv::Games::GameTimeHelper::TimeScale(0.5f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
    // The scale is global engine state, so it is put back to normal speed for whatever runs next.
    Qv::Games::GameTimeHelper::TimeScale(1.0f);
}

}  // namespace
