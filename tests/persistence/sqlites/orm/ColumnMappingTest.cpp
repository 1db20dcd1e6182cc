/*
 * Checks how registered record members turn into SQLite column types, literal texts and stored
 * cells, and how they come back. Sample() fills one record with edge values; one test compares its
 * literals and column types without a database, another sends it through a file. The file tests
 * share a fixture and create their table before they write. Where a cell must hold something
 * unsuited to its member, they insert it through SqlHelper() and read it through SelectAll.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "persistence/sqlites/orm/ClassParser.h"
#include "persistence/sqlites/orm/ColumnInfoFactory.h"
#include "persistence/sqlites/orm/ColumnText.h"
#include "persistence/sqlites/orm/EnumNames.h"
#include "persistence/sqlites/orm/IColumnParser.h"
#include "persistence/sqlites/orm/QvSqliteOrmHelper.h"
#include "persistence/sqlites/orm/attributes/ColumnAttribute.h"
#include "tests/persistence/sqlites/TempDb.h"

namespace MappingSamples {

enum class Colour { Red = 1, Green = 2 };
enum class Bare { A = 0 };  // no names registered

// Stored as "x,y".
class Point : public Qv::Datas::Sqlites::Orm::IColumnParser {
    ENG_CLASS(Point, Qv::Datas::Sqlites::Orm::IColumnParser)
    int x = 0, y = 0;
    // "3,-4" splits at index 1 into 3 and -4. A text without a comma gives 0,0, while one whose
    // parts are no numbers makes std::stoi throw.
    void FromString(const std::string& s) override {
        auto comma = s.find(',');
        x = comma == std::string::npos ? 0 : std::stoi(s.substr(0, comma));
        y = comma == std::string::npos ? 0 : std::stoi(s.substr(comma + 1));
    }
    std::string ToString() const override { return std::to_string(x) + "," + std::to_string(y); }
};

struct Everything {
    ENG_STRUCT(Everything)
    int64_t id = 0;
    std::string text;
    int16_t small = 0;
    int32_t medium = 0;
    int64_t large = 0;
    double real = 0;
    double whole = 0;
    bool flag = false;
    Colour colour = Colour::Red;
    Bare bare = Bare::A;
    float single = 0;
    // WHEN is an SQL keyword, so a hand-written query has to quote this column, as the raw read in
    // the round-trip test does.
    eng::DateTime when;
    Qv::Datas::Sqlites::Orm::TimeSpan span{0};
    Point point;
    std::vector<uint8_t> bytes;
    uint8_t byte = 0;
    uint32_t unsignedValue = 0;
};

// A field and a property of each failing kind.
struct Reading {
    // The -1 defaults show that a failed read left the member alone; a 0 could also come from a
    // failed conversion.
    ENG_STRUCT(Reading)
    int number = -1;
    Colour colour = Colour::Red;
    int Number2() const { return number2_; }
    void SetNumber2(int n) { number2_ = n; }
    float Ratio() const { return ratio_; }
    void SetRatio(float r) { ratio_ = r; }

private:
    int number2_ = -1;
    float ratio_ = 0;
};

}  // namespace MappingSamples

using namespace MappingSamples;
using Qv::Datas::Sqlites::Orm::Attributes::ColumnAttribute;

ENG_REGISTER(MappingSamples::Point) {
    ENG_FIELD(x);
    ENG_FIELD(y);
}
ENG_REGISTER(MappingSamples::Everything) {
    ENG_FIELD(id).Annotate(ColumnAttribute({.IsPrimaryKey = true, .Condition = "PRIMARY KEY AUTOINCREMENT"}));
    ENG_FIELD(text);
    ENG_FIELD(small);
    ENG_FIELD(medium);
    ENG_FIELD(large);
    ENG_FIELD(real);
    ENG_FIELD(whole);
    ENG_FIELD(flag);
    ENG_FIELD(colour);
    ENG_FIELD(bare);
    ENG_FIELD(single);
    ENG_FIELD(when);
    ENG_FIELD(span);
    ENG_FIELD(point);
    ENG_FIELD(bytes);
    ENG_FIELD(byte);
    ENG_FIELD(unsignedValue);
}
ENG_REGISTER(MappingSamples::Reading) {
    ENG_FIELD(number);
    ENG_FIELD(colour);
    // Access goes through the getter and setter, as the member behind them is private. A cell that
    // does not convert throws here, where a plain field logs it and keeps its default.
    ENG_PROPERTY(Number2, Number2, SetNumber2);
    ENG_PROPERTY(Ratio, Ratio, SetRatio);
}

namespace {

// The comma operator drops Register's result and yields true, so the names are registered while
// this constant is initialized, before the tests look for 'Green'.
const bool colourNames =
    (Qv::Datas::Sqlites::Orm::EnumNames::Register<Colour>({{Colour::Red, "Red"}, {Colour::Green, "Green"}}), true);

using namespace Qv::Datas::Sqlites::Orm;
using Qv::Datas::Sqlites::QvSqlite::Cell;

Everything Sample() {
    Everything e;
    e.text = "O'Brien; \"quoted\"";
    e.small = -32768;
    e.medium = 2147483647;
    // One above the int64_t minimum: 9223372036854775808 without its sign does not fit the type,
    // so the minimum cannot be written as a negated literal.
    e.large = -9223372036854775807;
    e.real = 2.5;
    e.whole = 3.0;
    e.flag = true;
    e.colour = Colour::Green;
    // No enumerator has this value; the cast is valid because an enum class has int as its
    // underlying type.
    e.bare = static_cast<Bare>(7);
    e.single = 0.1f;
    e.when = {2024, 2, 29, 23, 59, 58};
    // 26 h 3 min 4 s is more than a day, so the text needs a day part: 1.02:03:04.
    e.span = std::chrono::hours(26) + std::chrono::minutes(3) + std::chrono::seconds(4);
    e.point.x = 3;
    e.point.y = -4;
    // The zero bytes would cut the data short if it were handled as a C string anywhere on the
    // way.
    e.bytes = {0, 255, 0, 39};
    e.byte = 200;
    // Above the int32_t maximum of 2147483647, so a detour through a signed 32-bit value would
    // show.
    e.unsignedValue = 4000000000u;
    return e;
}

// The member has to be a registered name, because the pointer found for it is dereferenced at
// once.
std::string Literal(const Everything& e, const char* member) {
    const eng::FieldInfo* f = Everything::StaticType().FindField(member);
    return ColumnInfoFactory::newColumnInfo(*f)->GetStr(eng::ObjectView::Of(&e));
}

TEST(ColumnMappingTest, TypesAndLiteralTextsPerKind) {
    Everything e = Sample();
    struct Case {
        const char* member;
        const char* type;
        std::string literal;
    };
    const Case cases[] = {
        {"text", "TEXT", "'O''Brien; \"quoted\"'"},
        {"small", "INTEGER", "-32768"},
        {"medium", "INTEGER", "2147483647"},
        {"real", "INTEGER", "2.5"},
        {"whole", "INTEGER", "3"},
        {"flag", "TEXT", "'True'"},
        {"colour", "TEXT", "'Green'"},
        {"bare", "TEXT", "'7'"},  // no name: its number, which reads back
        {"single", "FLOAT", "0.1"},
        {"when", "TEXT", "'2024-02-29 23:59:58'"},
        {"span", "TEXT", "'1.02:03:04'"},
        {"point", "TEXT", "'3,-4'"},
        {"bytes", "BLOB", "X'00FF0027'"},
        {"byte", "INTEGER", "200"},
    };
    auto types = ClassParser::GetColumnTypes<Everything>();
    auto names = ClassParser::GetColumnNames<Everything>();
    for (const Case& c : cases) {
        EXPECT_EQ(Literal(e, c.member), c.literal) << c.member;
        // Names and types run in parallel, so the index of a name picks its type. A name not found
        // gives names.size(), which at() checks against the bound.
        auto at = std::find(names.begin(), names.end(), c.member) - names.begin();
        EXPECT_EQ(types.at(static_cast<size_t>(at)), c.type) << c.member;
    }
}

TEST(ColumnMappingTest, TextFormsOfDatesAndSpans) {
    using std::chrono::milliseconds;
    EXPECT_EQ(ColumnText::TimeSpanText(TimeSpan(0)), "00:00:00");
    EXPECT_EQ(ColumnText::TimeSpanText(milliseconds(1500)), "00:00:01.5000000");
    // 49 h is 2 days and 1 h; the sign stands once, before the days.
    EXPECT_EQ(ColumnText::TimeSpanText(-std::chrono::hours(49)), "-2.01:00:00");
    // 86400 + 2 * 3600 + 3 * 60 + 4 = 93784 seconds.
    EXPECT_EQ(ColumnText::ParseTimeSpan("1.02:03:04"), TimeSpan(std::chrono::seconds(93784)));
    // Blanks around the text are accepted, and a short fraction counts as a decimal: .5 is 500 ms.
    EXPECT_EQ(ColumnText::ParseTimeSpan(" -00:00:01.5 "), TimeSpan(-milliseconds(1500)));
    EXPECT_EQ(ColumnText::ParseTimeSpan("3"), TimeSpan(std::chrono::hours(72)));
    // Two parts are hours and minutes, 10 * 60 + 30 = 630, while a lone number counts days.
    EXPECT_EQ(ColumnText::ParseTimeSpan("10:30"), TimeSpan(std::chrono::minutes(630)));
    // Refused are an hour of 24 or a minute of 60, parts of one digit, and an eighth digit in the
    // fraction.
    for (const char* bad : {"", "1.24:00:00", "00:60:00", "1:2:3", "00:00:00.12345678", "x"})
        EXPECT_FALSE(ColumnText::ParseTimeSpan(bad)) << bad;
    EXPECT_EQ(ColumnText::ParseDateTime("2024-02-29 23:59:58"), (eng::DateTime{2024, 2, 29, 23, 59, 58}));
    for (const char* bad : {"2023-02-29 00:00:00", "2024-2-29 00:00:00", "29/02/2024 00:00:00", "2024-02-29T00:00:00", ""})
        EXPECT_FALSE(ColumnText::ParseDateTime(bad)) << bad;
}

// Members are built in this order and destroyed in reverse: the mapper needs the file's name, and
// it is gone before the file object is.
struct OrmFileTest : ::testing::Test {
    sqltest::TempDb file{"mapping.db"};
    QvSqliteOrmHelper orm{file.name};
    eng::LogCapture log;
};

TEST_F(OrmFileTest, EveryKindReadsBackWhatWasWritten) {
    ASSERT_TRUE(orm.CreateTable<Everything>());
    Everything e = Sample();
    ASSERT_TRUE(orm.Insert(e));
    // Sample() leaves its id at 0, so a second record with the default id would clash on the
    // primary key.
    Everything empty;
    empty.id = 2;  // the key goes in as the record holds it
    empty.text = "";
    ASSERT_TRUE(orm.Insert(empty));
    auto all = orm.SelectAll<Everything>();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 2u);
    const Everything& r = all->front();
    EXPECT_EQ(r.id, e.id);
    EXPECT_EQ(r.text, e.text);
    EXPECT_EQ(r.small, e.small);
    EXPECT_EQ(r.medium, e.medium);
    EXPECT_EQ(r.large, e.large);
    EXPECT_EQ(r.real, 2.5);
    EXPECT_EQ(r.whole, 3.0);
    EXPECT_TRUE(r.flag);
    EXPECT_EQ(r.colour, Colour::Green);
    EXPECT_EQ(static_cast<int>(r.bare), 7);
    // Exact comparison holds, since a double read for 0.1 narrows to the same float.
    EXPECT_EQ(r.single, 0.1f);
    EXPECT_EQ(r.when, e.when);
    EXPECT_EQ(r.span, e.span);
    EXPECT_EQ(r.point.ToString(), "3,-4");
    EXPECT_EQ(r.bytes, e.bytes);
    EXPECT_EQ(r.byte, 200);
    EXPECT_EQ(r.unsignedValue, 4000000000u);
    EXPECT_EQ(all->back().text, "");
    EXPECT_TRUE(all->back().bytes.empty());
    EXPECT_FALSE(log.contains("ErrorCode"));
    // Stored as texts in fixed forms.
    auto raw = orm.SqlHelper().ExecuteQuery("SELECT flag, colour, \"when\", span FROM Everything WHERE id = ?", {Cell{e.id}});
    ASSERT_TRUE(raw && raw->Rows.size() == 1);
    // std::get throws unless the cell holds a text, so this checks the stored kind as well as the
    // value.
    EXPECT_EQ(std::get<std::string>(raw->Rows[0][0]), "True");
    EXPECT_EQ(std::get<std::string>(raw->Rows[0][1]), "Green");
    EXPECT_EQ(std::get<std::string>(raw->Rows[0][2]), "2024-02-29 23:59:58");
    EXPECT_EQ(std::get<std::string>(raw->Rows[0][3]), "1.02:03:04");
}

TEST_F(OrmFileTest, AFieldThatDoesNotReadIsLoggedAPropertyEndsTheRead) {
    ASSERT_TRUE(orm.CreateTable<Reading>());
    auto& sql = orm.SqlHelper();
    ASSERT_TRUE(sql.Insert("Reading", {"number", "colour", "Number2", "Ratio"}, {Cell{std::string("12x")}, Cell{std::string("Purple")}, Cell{int64_t{5}}, Cell{1.5}}));
    auto rows = orm.SelectAll<Reading>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->at(0).number, -1);  // kept, logged
    EXPECT_EQ(rows->at(0).colour, Colour::Red);
    EXPECT_EQ(rows->at(0).Number2(), 5);
    EXPECT_EQ(rows->at(0).Ratio(), 1.5f);
    EXPECT_TRUE(log.contains("\"12x\": not a whole number"));
    EXPECT_TRUE(log.contains("\"Purple\": no member of the enumeration"));
    EXPECT_TRUE(log.contains("FieldInfo:Ratio"));  // at every read of a float property

    // The first row is still in the table and readable, yet the throw leaves the caller without a
    // list.
    ASSERT_TRUE(sql.Insert("Reading", {"number", "Number2"}, {Cell{int64_t{1}}, Cell{std::string("many")}}));
    EXPECT_THROW(orm.SelectAll<Reading>(), std::runtime_error);
}

TEST_F(OrmFileTest, NumbersOutOfTheMembersRangeDoNotWrap) {
    ASSERT_TRUE(orm.CreateTable<Everything>());
    ASSERT_TRUE(orm.SqlHelper().Insert("Everything", {"small", "byte", "medium"},
                                       {Cell{int64_t{40000}}, Cell{int64_t{-1}}, Cell{2.5}}));
    auto all = orm.SelectAll<Everything>();
    ASSERT_TRUE(all && all->size() == 1);
    // Cut to 16 bits, 40000 would become -25536, and -1 as a uint8_t would become 255. Both
    // members keep their default of 0 instead.
    EXPECT_EQ(all->at(0).small, 0);
    EXPECT_EQ(all->at(0).byte, 0);
    EXPECT_EQ(all->at(0).medium, 2);  // a real rounds half to even
    // One message each for small and byte; rounding 2.5 and the columns left out of the insert add
    // none.
    EXPECT_EQ(log.count("out of the member's range"), 2u);
}

}  // namespace
