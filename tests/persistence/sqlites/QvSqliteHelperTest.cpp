/*
 * Tests QvSqliteHelper, which builds SQL from table names, column lists and bound cells, on a
 * Sample table made anew for each test. Rows reads the table back as name and score pairs, so the
 * effect of a write is checked apart from what the call returned. Two kinds of failure are kept
 * apart: wrong arguments throw, while statements the database refuses give an empty or false
 * result and a line in the captured log. A second helper on the same file shows what was really
 * committed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "persistence/sqlites/orm/QvSqlValueHolder.h"
#include "persistence/sqlites/qvsqlite/QvSqliteException.h"
#include "persistence/sqlites/qvsqlite/QvSqliteHelper.h"
#include "tests/persistence/sqlites/TempDb.h"

namespace {

using namespace Qv::Datas::Sqlites::QvSqlite;
using Names = std::vector<std::string>;
using Cells = std::vector<Cell>;

Cell T(const std::string& s) {
    return Cell{s};
}
// Takes int64_t so that a plain literal such as I(7) lands in the cell's 64-bit integer
// alternative.
Cell I(int64_t n) {
    return Cell{n};
}

// A sample table: a text key and a number.
struct QvSqliteHelperTest : ::testing::Test {
    sqltest::TempDb file{"helper.db"};
    // Opened by bare name, which the helper resolves inside its data folder. file is declared
    // first, so it is cleaned up after the helper is gone.
    QvSqliteHelper helper{file.name};
    eng::LogCapture log;

    void SetUp() override {
        ASSERT_TRUE(helper.CreateTable("Sample", {"name", "score"}, {"TEXT", "INTEGER"}, {"PRIMARY KEY", ""}));
    }

    // name -> score of every row, in key order.
    std::vector<std::pair<std::string, int64_t>> Rows(QvSqliteHelper& h) {
        std::vector<std::pair<std::string, int64_t>> out;
        auto r = h.ExecuteQuery("SELECT name, score FROM Sample ORDER BY name");
        // A failed query gives the same empty list as an empty table. Below, a NULL score is shown
        // as -1.
        if (!r) return out;
        for (auto& row : r->Rows)
            out.emplace_back(std::get<std::string>(row[0]), IsNull(row[1]) ? -1 : std::get<int64_t>(row[1]));
        return out;
    }
    std::vector<std::pair<std::string, int64_t>> Rows() { return Rows(helper); }
};

TEST_F(QvSqliteHelperTest, TablesExistAreCreatedAndDropped) {
    EXPECT_TRUE(helper.IsTableExist("Sample"));
    EXPECT_FALSE(helper.IsTableExist("Other"));
    auto sql = helper.ExecuteScalar("SELECT sql FROM sqlite_master WHERE name = 'Sample'");
    ASSERT_TRUE(sql);
    // Each column is its name, type and condition joined by blanks, so the empty condition of
    // score leaves the blank before the bracket.
    EXPECT_EQ(std::get<std::string>(*sql), "CREATE TABLE \"Sample\" (\"name\" TEXT PRIMARY KEY, \"score\" INTEGER )");

    // Names are quoted, so one holding a quote or a blank is just a name.
    ASSERT_TRUE(helper.CreateTable("odd \"name\"", {"a b"}, {"TEXT"}, {""}));
    EXPECT_TRUE(helper.IsTableExist("odd \"name\""));
    ASSERT_TRUE(helper.Insert("odd \"name\"", {T("v")}));
    EXPECT_TRUE(helper.DropTable("odd \"name\""));
    EXPECT_FALSE(helper.IsTableExist("odd \"name\""));
    EXPECT_TRUE(helper.DropTable("odd \"name\""));  // if exists: no failure
    EXPECT_FALSE(log.contains("ErrorCode"));
}

TEST_F(QvSqliteHelperTest, ArgumentChecksRaiseBeforeAnySqlRuns) {
    struct Case {
        const char* what;
        std::function<void()> run;
        std::string message;
    };
    const Case cases[] = {
        {"create",
         [&] {
             // Two names and two types but one condition: the conditions are counted too, under
             // the same message.
             helper.CreateTable("Other", {"a", "b"}, {"TEXT", "TEXT"}, {""});
         },
         "columns.Length != colType.Length"},
        {"insert",
         [&] {
             helper.Insert("Sample", {"name"}, {T("a"), I(1)});
         },
         "columns.Length != values.Length"},
        {"replace",
         [&] {
             helper.Replace("Sample", {"name", "score"}, {T("a")});
         },
         "columns.Length != values.Length"},
        {"bulk", [&] { helper.BulkInsert("Sample", {{"name"}}, {}); }, "columns.Length != values.Length"},
        {"bulk row",
         [&] {
             // The first row fits and only the second does not; the table is still empty
             // afterwards, so one bad row keeps out the good one before it.
             helper.BulkInsert("Sample", {{"name"}, {"name"}}, {{T("a")}, {T("b"), I(2)}});
         },
         "columns.Length != values.Length"},
        {"select",
         [&] {
             helper.Select("Sample", {"*"}, {"name"}, {"=", "="}, {"a"});
         },
         "col.Length != operation.Length != values.Length"},
        {"operator", [&] { helper.Select("Sample", {"*"}, {"name"}, {"= 'x' OR 1=1 --"}, {"a"}); },
         "Unknown comparison operator: = 'x' OR 1=1 --"},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": nothing raised";
        } catch (const QvSqliteException& e) {
            EXPECT_EQ(e.ErrorCode(), 0) << c.what;
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
    // Two empty lists agree in length and pass that check, yet they end in a different exception.
    EXPECT_THROW(helper.Insert("Sample", Names{}, Cells{}), std::out_of_range);
    EXPECT_FALSE(helper.IsTableExist("Other"));
    EXPECT_TRUE(Rows().empty());
    // No transaction was left open by the refused bulk insert: this write commits.
    helper.Insert("Sample", {"name", "score"}, {T("a"), I(1)});
    // A separate connection sees only committed rows.
    QvSqliteHelper second(file.name);
    EXPECT_EQ(Rows(second).size(), 1u);
}

TEST_F(QvSqliteHelperTest, ValuesAreBoundSoQuotesAndSemicolonsAreJustText) {
    const std::string tricky = "O'Brien\"; DROP TABLE Sample; --";
    ASSERT_TRUE(helper.Insert("Sample", {"name", "score"}, {T(tricky), I(7)}));
    // Without column names the cells fill the table's columns in their declared order.
    ASSERT_TRUE(helper.Insert("Sample", {T("plain"), I(1)}));
    EXPECT_TRUE(helper.IsTableExist("Sample"));
    // Key order compares bytes, so the capital O comes before the small p.
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, int64_t>>{{tricky, 7}, {"plain", 1}}));
    auto found = helper.Select("Sample", {"score"}, {"name"}, {"="}, {tricky});
    ASSERT_TRUE(found);
    ASSERT_EQ(found->Rows.size(), 1u);
    EXPECT_EQ(std::get<int64_t>(found->Rows[0][0]), 7);
    // Values are passed as strings, but SQLite applies the INTEGER affinity of score when
    // comparing, so "5" counts as a number and 7 >= 5 holds.
    auto like = helper.Select("Sample", {"name", "score"}, {"name", "score"}, {"like", ">="}, {"O'B%", "5"});
    ASSERT_TRUE(like);
    EXPECT_EQ(like->Rows.size(), 1u);
}

TEST_F(QvSqliteHelperTest, WritesReportWhetherTheDatabaseTookThem) {
    ASSERT_TRUE(helper.Insert("Sample", {"name", "score"}, {T("a"), I(1)}));
    ASSERT_TRUE(helper.Insert("Sample", {"name", "score"}, {T("b"), I(2)}));
    auto refused = helper.Insert("Sample", {"name", "score"}, {T("a"), I(9)});
    EXPECT_FALSE(refused);  // failure, not an empty result
    EXPECT_TRUE(log.contains("UNIQUE constraint failed: Sample.name"));

    EXPECT_TRUE(helper.Replace("Sample", {"name", "score"}, {T("a"), I(5)}));
    // The key may be among the updated columns; the row to change is found by the last two
    // arguments.
    EXPECT_TRUE(helper.Update("Sample", {"name", "score"}, {T("b"), I(20)}, "name", T("b")));
    EXPECT_TRUE(helper.Update("Sample", {"score"}, {I(0)}, "name", T("nobody")));  // accepted, changes nothing
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, int64_t>>{{"a", 5}, {"b", 20}}));

    helper.Insert("Sample", {"name", "score"}, {T("c"), I(3)});
    // The name matches the row (a, 5) and the score matches the row (c, 3), so both go and (b, 20)
    // stays.
    EXPECT_TRUE(helper.Delete("Sample", {"name", "score"}, {T("a"), I(3)}));  // either pair
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, int64_t>>{{"b", 20}}));
    EXPECT_TRUE(helper.DeleteAll("Sample"));
    auto all = helper.SelectAll("Sample");
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->Rows.empty());
    EXPECT_EQ(all->Columns, (Names{"name", "score"}));
}

TEST_F(QvSqliteHelperTest, BulkInsertLogsARejectedRowAndGoesOn) {
    std::vector<bool> went;
    // Each row brings its own column list; b leaves score out, which stores NULL and reads back as
    // -1.
    ASSERT_TRUE(helper.BulkInsert("Sample", {{"name", "score"}, {"name"}}, {{T("a"), I(1)}, {T("b")}}, &went));
    EXPECT_EQ(went, (std::vector<bool>{true, true}));
    EXPECT_EQ(Rows().size(), 2u);

    log.clear();
    // One refused row makes the whole call false although c and d are kept, so a caller needs the
    // flags to learn which rows went in. The flags are filled anew, one for each row, and the
    // logged row number counts from 0.
    EXPECT_FALSE(helper.BulkInsert("Sample", {{"name"}, {"name"}, {"name"}}, {{T("c")}, {T("a")}, {T("d")}}, &went));
    EXPECT_EQ(went, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(log.contains("UNIQUE constraint failed"));
    EXPECT_TRUE(log.contains("row 1 was not inserted"));
    // The clash is skipped: the rows before and after it are in, "a" keeps its score.
    EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, int64_t>>{{"a", 1}, {"b", -1}, {"c", -1}, {"d", -1}}));

    EXPECT_TRUE(helper.BulkInsert("Sample", {}, {}));  // begin and end with nothing between
    QvSqliteHelper second(file.name);                  // nothing left uncommitted or locked
    EXPECT_TRUE(second.Insert("Sample", {"name"}, {T("e")}));
}

TEST_F(QvSqliteHelperTest, HelpersWithoutAnOpenDatabase) {
    log.clear();
    // No open was attempted here: calls fail without a log line, unlike the helper below whose
    // open failed.
    QvSqliteHelper none;
    EXPECT_FALSE(none.IsTableExist("Sample"));
    EXPECT_FALSE(none.SelectAll("Sample"));
    EXPECT_FALSE(none.BulkInsert("Sample", {{"name"}}, {{T("x")}}));
    EXPECT_TRUE(log.lines().empty());

    // An open that failed: every statement is logged as not open.
    QvSqliteHelper failed;
    EXPECT_FALSE(failed.OpenConnection((file.path.parent_path() / "missing" / "x.db").string()));
    EXPECT_FALSE(failed.SelectAll("Sample"));
    EXPECT_TRUE(log.contains("SELECT * FROM \"Sample\""));
    EXPECT_TRUE(log.contains("SQLite database is not open.(ErrorCode:-1)"));

    // A name that leads out of the data folder throws here, while the constructor logs it and
    // leaves a helper without a database.
    EXPECT_THROW(QvSqliteHelper::GetConnectionString("../outside.db"), std::invalid_argument);
    log.clear();
    QvSqliteHelper refused("../outside.db");
    EXPECT_TRUE(log.contains("../outside.db"));
    EXPECT_FALSE(refused.IsTableExist("Sample"));
    EXPECT_EQ(QvSqliteHelper::GetConnectionString("x.db"), QvSqliteHelper::DataPath() + "/x.db");
}

TEST(QvSqlValueHolderTest, NamesAreExactAndTheLaterOfTwoWins) {
    using Qv::Datas::Sqlites::Orm::QvSqlValueHolder;
    // The row reads a = 1, b = two, a = 3, so looking up a gives 3. A capital A is a different
    // name and throws.
    Names cols{"a", "b", "a"};
    Row row{I(1), T("two"), I(3)};
    QvSqlValueHolder holder(cols, row);
    EXPECT_EQ(std::get<int64_t>(holder.GetValue("a")), 3);
    EXPECT_EQ(std::get<std::string>(holder.GetValue("b")), "two");
    EXPECT_THROW(holder.GetValue("A"), std::out_of_range);
}

}  // namespace
