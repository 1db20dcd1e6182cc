/*
 * Drives QvSqliteDatabase against a real database file, made anew for each test. The fixture opens
 * it and creates table t, the tests run statements through the wrapper, and Count and Failure turn
 * a result or an exception into something to compare. Together they pin down the error codes and
 * texts, how scripts are split, which value types come back, and what closing or dropping a
 * connection releases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "persistence/sqlites/qvsqlite/QvSqliteDatabase.h"
#include "persistence/sqlites/qvsqlite/QvSqliteException.h"
#include "tests/persistence/sqlites/TempDb.h"

namespace {

using namespace Qv::Datas::Sqlites::QvSqlite;

// Members are destroyed in reverse order, so db lets go of the file before TempDb removes it.
struct QvSqliteDatabaseTest : ::testing::Test {
    sqltest::TempDb file{"wrapper.db"};
    QvSqliteDatabase db;
    void SetUp() override {
        db.Open(file.path.string());
        // x has no declared type, so SQLite stores what is bound without converting it; k is the
        // key that the clash cases rely on.
        db.ExecuteNonQuery("CREATE TABLE t (k TEXT PRIMARY KEY, n BOOLEAN, b BLOB, r REAL, x)");
    }
    int64_t Count() {
        auto r = db.ExecuteQuery("SELECT count(*) FROM t");
        return std::get<int64_t>(r.Rows.at(0).at(0));
    }
    // Runs f and hands back what it threw. When nothing is thrown the test is marked as failed but
    // goes on with an exception of code 0, so a table of cases still runs to its end. Other
    // exception types pass through.
    QvSqliteException Failure(const std::function<void()>& f) {
        try {
            f();
        } catch (const QvSqliteException& e) {
            return e;
        }
        ADD_FAILURE() << "no QvSqliteException";
        return QvSqliteException("none");
    }
};

TEST_F(QvSqliteDatabaseTest, FailuresCarryTheirCodeInTheText) {
    db.ExecuteNonQuery("INSERT INTO t (k) VALUES ('a')");
    QvSqliteDatabase closed;
    // SQLite creates a database file that does not exist but not its folder, so this path cannot
    // be opened.
    std::string missingDir = (file.path.parent_path() / "no-such-dir" / "x.db").string();
    // Positive codes are SQLite's own results (1 error, 14 cannot open, 19 constraint, 100 row
    // ready); negative ones are the wrapper's.
    struct Case {
        const char* what;
        std::function<void()> run;
        int code;
        std::string text;  // the whole text, or its start when prefix is set
        bool prefix;
    };
    const Case cases[] = {
        {"second open", [&] { db.Open(file.path.string()); }, -2, "There is already an open connection(ErrorCode:-2)", false},
        {"closed wrapper", [&] { closed.ExecuteNonQuery("SELECT 1"); }, -1, "SQLite database is not open.(ErrorCode:-1)", false},
        {"closed query", [&] { closed.ExecuteQuery("SELECT 1"); }, -1, "SQLite database is not open.(ErrorCode:-1)", false},
        {"open fails", [&] { closed.Open(missingDir); }, 14, "Could not open database file: " + missingDir + "(ErrorCode:14)", false},
        {"does not compile", [&] { db.ExecuteNonQuery("INSERT INTO nowhere VALUES (1)"); }, 1, "no such table: nowhere(ErrorCode:1)", false},
        {"constraint", [&] { db.ExecuteNonQuery("INSERT INTO t (k) VALUES ('a')"); }, 19,
         "Could not execute SQL statement.ErrorCode:19: UNIQUE constraint failed: t.k", true},
        {"rows through a non-query", [&] { db.ExecuteNonQuery("SELECT * FROM t"); }, 100, "Could not execute SQL statement.ErrorCode:100", true},
        {"two statements", [&] { db.ExecuteNonQuery("DELETE FROM t; DELETE FROM t"); }, -4, "More than one SQL statement", true},
        {"no statement", [&] { db.ExecuteQuery("  -- nothing\n"); }, -3, "No SQL statement in the text.(ErrorCode:-3)", false},
        {"parameter count", [&] { db.ExecuteNonQuery("DELETE FROM t WHERE k = ?"); }, -5, "The statement takes 1 parameters, given 0.", true},
    };
    for (const Case& c : cases) {
        QvSqliteException e = Failure(c.run);
        EXPECT_EQ(e.ErrorCode(), c.code) << c.what;
        std::string text = e.what();
        if (c.prefix) {
            // rfind from position 0 can match only at the start, which makes it a prefix test.
            EXPECT_EQ(text.rfind(c.text, 0), 0u) << c.what << ": " << text;
            EXPECT_NE(text.find("(ErrorCode:" + std::to_string(c.code) + ")"), std::string::npos) << c.what << ": " << text;
        } else {
            EXPECT_EQ(text, c.text) << c.what;
        }
    }
    EXPECT_TRUE(db.IsConnectionOpen());  // a failure leaves the state as it was
    EXPECT_FALSE(closed.IsConnectionOpen());
    EXPECT_EQ(Count(), 1);  // the refused double statement ran neither half

    // Without a code the text stays bare: no ErrorCode part is added.
    QvSqliteException bare("columns.Length != values.Length");
    EXPECT_EQ(bare.ErrorCode(), 0);
    EXPECT_STREQ(bare.what(), "columns.Length != values.Length");
}

TEST_F(QvSqliteDatabaseTest, AFailedQueryStepReportsItsOwnError) {
    // The smallest 64-bit integer has no positive counterpart, so abs() fails on b. The statement
    // itself compiles, so the failure comes while stepping.
    db.ExecuteNonQuery("INSERT INTO t (k, x) VALUES ('a', 1), ('b', -9223372036854775808)");
    QvSqliteException e = Failure([&] { db.ExecuteQuery("SELECT abs(x) FROM t ORDER BY k"); });
    EXPECT_EQ(e.ErrorCode(), 1);
    EXPECT_NE(std::string(e.what()).find("integer overflow"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("finalize"), std::string::npos) << e.what();
    // The connection is still usable afterwards: the statement was released.
    EXPECT_EQ(Count(), 2);
    db.Close();
    EXPECT_FALSE(db.IsConnectionOpen());
}

TEST_F(QvSqliteDatabaseTest, ScriptsFollowSQLitesParserNotEverySemicolon) {
    // Only two statements do anything here: the semicolons inside the literals and comments
    // separate nothing, and the empty statements are skipped.
    db.ExecuteScript("INSERT INTO t (k, x) VALUES ('semi;colon', 'it''s; fine');;\n"
                     "-- a comment; with a semicolon\n"
                     "INSERT INTO t (k) VALUES ('two'); /* trailing; */ ; ");
    auto r = db.ExecuteQuery("SELECT k, x FROM t ORDER BY k");
    ASSERT_EQ(r.Rows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(r.Rows[0][0]), "semi;colon");
    EXPECT_EQ(std::get<std::string>(r.Rows[0][1]), "it's; fine");
    EXPECT_EQ(std::get<std::string>(r.Rows[1][0]), "two");

    // The first failure ends the script; what ran before stays done.
    QvSqliteException e = Failure([&] { db.ExecuteScript("INSERT INTO t (k) VALUES ('three'); INSERT INTO t (k) VALUES ('two'); INSERT INTO t (k) VALUES ('four')"); });
    EXPECT_EQ(e.ErrorCode(), 19);
    // The rows are semi;colon, two and three: the clash on two stopped the script before four.
    EXPECT_EQ(Count(), 3);
    // A single statement followed by blanks, a ';' and a comment is one statement.
    EXPECT_EQ(db.ExecuteNonQuery("DELETE FROM t WHERE k = 'three' ;  -- done\n"), 1);
}

TEST_F(QvSqliteDatabaseTest, CellsComeBackAsTheyWereStored) {
    const Blob bytes{0, 1, 0, 255, 39, 59};
    // The zero byte is appended on its own because a literal converted to std::string would end
    // there. It must survive the trip, so text has to be bound and read by its length.
    const std::string text = std::string("h\xc3\xa9llo w\xc3\xb6rld \xe2\x9c\x93 ';") + std::string(1, '\0') + "end";
    db.ExecuteNonQuery("INSERT INTO t (k, n, b, r, x) VALUES (?, ?, ?, ?, ?)",
                       {Cell{text}, Cell{int64_t{9223372036854775807}}, Cell{bytes}, Cell{2.5}, Cell{}});
    db.ExecuteNonQuery("INSERT INTO t (k, n, b) VALUES ('empty', 1, ?)", {Cell{Blob{}}});
    auto r = db.ExecuteQuery("SELECT k, n, b, r, x FROM t ORDER BY rowid");
    EXPECT_EQ(r.Columns, (std::vector<std::string>{"k", "n", "b", "r", "x"}));
    ASSERT_EQ(r.Rows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(r.Rows[0][0]), text);
    EXPECT_EQ(std::get<int64_t>(r.Rows[0][1]), 9223372036854775807);  // an integer, though declared BOOLEAN
    EXPECT_EQ(std::get<Blob>(r.Rows[0][2]), bytes);
    EXPECT_EQ(std::get<double>(r.Rows[0][3]), 2.5);
    EXPECT_TRUE(IsNull(r.Rows[0][4]));
    EXPECT_EQ(std::get<Blob>(r.Rows[1][2]), Blob{});  // empty bytes, not NULL

    // Non-ASCII text in the statement itself: the byte length is what SQLite gets.
    auto u = db.ExecuteQuery("SELECT 'w\xc3\xb6rld \xe2\x9c\x93' AS w");
    EXPECT_EQ(std::get<std::string>(u.Rows.at(0).at(0)), "w\xc3\xb6rld \xe2\x9c\x93");

    auto none = db.ExecuteQuery("SELECT k, x FROM t WHERE k = 'missing'");
    EXPECT_EQ(none.Columns, (std::vector<std::string>{"k", "x"}));
    EXPECT_TRUE(none.Rows.empty());
    // A write returns the number of rows changed, and ExecuteScalar hands the same count over as
    // an int inside std::any.
    EXPECT_EQ(db.ExecuteNonQuery("UPDATE t SET x = 1 WHERE k = 'missing'"), 0);
    EXPECT_EQ(std::any_cast<int>(db.ExecuteScalar("UPDATE t SET x = 1")), 2);
}

// Read as text, the condition would be true for each row and a mistyped column name would pass
// unseen; code 1 shows that the statement was refused.
TEST_F(QvSqliteDatabaseTest, AQuotedNameNeverTurnsIntoText) {
    // With SQLite's legacy rule "nosuch" would compare as the text 'nosuch'.
    EXPECT_EQ(Failure([&] { db.ExecuteQuery("SELECT * FROM t WHERE \"nosuch\" = 'nosuch'"); }).ErrorCode(), 1);
}

TEST_F(QvSqliteDatabaseTest, CloseOpenAndDropRelease) {
    db.Close();
    db.Close();  // nothing more
    db.Open(file.path.string());
    EXPECT_EQ(Count(), 0);
    {
        // A wrapper dropped in the middle of a transaction lets its connection go:
        // the file is not left locked and the unfinished write is gone.
        QvSqliteDatabase other;
        other.Open(file.path.string());
        // IMMEDIATE takes the write lock at once, so the insert through db below works only if
        // dropping this wrapper has released it.
        other.ExecuteNonQuery("BEGIN IMMEDIATE");
        other.ExecuteNonQuery("INSERT INTO t (k) VALUES ('uncommitted')");
    }
    db.ExecuteNonQuery("INSERT INTO t (k) VALUES ('mine')");
    EXPECT_EQ(Count(), 1);
    // 0 is success and 101 a finished statement. 100 means a row is waiting, which ExecuteNonQuery
    // reports as a failure.
    EXPECT_TRUE(QvSqliteDatabase::IsGoodCode(0));
    EXPECT_TRUE(QvSqliteDatabase::IsGoodCode(101));
    EXPECT_FALSE(QvSqliteDatabase::IsGoodCode(100));
}

}  // namespace
