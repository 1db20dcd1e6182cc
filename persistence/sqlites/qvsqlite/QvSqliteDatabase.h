#pragma once
// One SQLite 3 connection. Each operation prepares, steps and finalizes its own
// statement; nothing is kept between operations. Every failure is a
// QvSqliteException carrying SQLite's result code (or one of the codes below).
//
// Values never go into the SQL text: a statement marks them with '?' and the
// values are bound in order from a list of cells.
//
//   QvSqliteDatabase db;
//   db.Open("/path/to/file.db");
//   db.ExecuteNonQuery("INSERT INTO \"T\" (\"a\") VALUES (?)", {Cell{std::string("x")}});
//   QvQueryResult r = db.ExecuteQuery("SELECT * FROM \"T\"");
//
// A single-statement operation refuses a text holding more than one statement;
// ExecuteScript runs every statement of a text, following SQLite's own parser, so
// a ';' inside a quoted text separates nothing. Main thread only.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/sqlites/qvsqlite/QvQueryResult.h"

struct sqlite3;
struct sqlite3_stmt;

// sqlite3.h defines the codes below as macros; they must not rewrite the members.
#pragma push_macro("SQLITE_OK")
#undef SQLITE_OK
#pragma push_macro("SQLITE_ROW")
#undef SQLITE_ROW
#pragma push_macro("SQLITE_DONE")
#undef SQLITE_DONE
#pragma push_macro("SQLITE_INTEGER")
#undef SQLITE_INTEGER
#pragma push_macro("SQLITE_FLOAT")
#undef SQLITE_FLOAT
#pragma push_macro("SQLITE_TEXT")
#undef SQLITE_TEXT
#pragma push_macro("SQLITE_BLOB")
#undef SQLITE_BLOB
#pragma push_macro("SQLITE_NULL")
#undef SQLITE_NULL

namespace Qv::Datas::Sqlites::QvSqlite {

class QvSqliteDatabase {
public:
    static constexpr int SQLITE_OK = 0;
    static constexpr int SQLITE_ROW = 100;
    static constexpr int SQLITE_DONE = 101;
    static constexpr int SQLITE_INTEGER = 1;
    static constexpr int SQLITE_FLOAT = 2;
    static constexpr int SQLITE_TEXT = 3;
    static constexpr int SQLITE_BLOB = 4;
    static constexpr int SQLITE_NULL = 5;
    // The wrapper's own codes.
    static constexpr int SQLITE_ERROR_ALREADY_OPENED = -2;
    static constexpr int SQLITE_ERROR_NOT_OPENED = -1;
    static constexpr int SQLITE_ERROR_NO_STATEMENT = -3;
    static constexpr int SQLITE_ERROR_MORE_STATEMENTS = -4;
    static constexpr int SQLITE_ERROR_PARAMETER_COUNT = -5;

    QvSqliteDatabase() = default;
    // Closes the connection when it is still open.
    ~QvSqliteDatabase();
    QvSqliteDatabase(const QvSqliteDatabase&) = delete;
    QvSqliteDatabase& operator=(const QvSqliteDatabase&) = delete;

    // True when the code is done (101) or ok (0).
    static bool IsGoodCode(int resultCode);

    bool IsConnectionOpen() const { return isConnectionOpen_; }

    // Opens the file (SQLite creates a missing one). A connection SQLite hands back
    // with a failure is closed before the failure is raised.
    void Open(const std::string& path);
    // Closes the connection when it is open; marks it closed in any case.
    void Close();

    // Compiles the one statement of query. Trailing white space and comments are
    // allowed; any further statement is an error.
    sqlite3_stmt* Prepare(const std::string& query);
    void Finalize(sqlite3_stmt* statement);

    // One statement that returns no rows; the number of rows it changed.
    int ExecuteNonQuery(const std::string& query, const std::vector<Cell>& parameters = {});
    // The same, the count held as an int.
    std::any ExecuteScalar(const std::string& query, const std::vector<Cell>& parameters = {});
    // One statement with every row it yields. Blobs come back as blobs.
    QvQueryResult ExecuteQuery(const std::string& query, const std::vector<Cell>& parameters = {});
    // Every statement of the script in order, each as ExecuteNonQuery runs it. The
    // first failure ends the script; the statements before it stay done.
    void ExecuteScript(const std::string& script);

    // The row id of the last successful insert on this connection.
    int64_t LastInsertRowId() const;

    // The SQLite functions the wrapper calls, by their own names.
    static int sqlite3_open(const char* filename, ::sqlite3** db);
    static int sqlite3_close(::sqlite3* db);
    static int sqlite3_prepare_v2(::sqlite3* db, const char* sql, int nByte, ::sqlite3_stmt** statement, const char** tail);
    static int sqlite3_step(::sqlite3_stmt* statement);
    static int exec(::sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**), void* argument, char** errmsg);
    static int sqlite3_errcode(::sqlite3* db);
    static int sqlite3_extended_errcode(::sqlite3* db);
    static int sqlite3_changes(::sqlite3* db);
    static int sqlite3_finalize(::sqlite3_stmt* statement);
    static const char* sqlite3_errmsg(::sqlite3* db);
    static int sqlite3_column_count(::sqlite3_stmt* statement);
    static const char* sqlite3_column_name(::sqlite3_stmt* statement, int column);
    static int sqlite3_column_type(::sqlite3_stmt* statement, int column);
    static int sqlite3_column_int(::sqlite3_stmt* statement, int column);
    static int64_t sqlite3_column_int64(::sqlite3_stmt* statement, int column);
    static const unsigned char* sqlite3_column_text(::sqlite3_stmt* statement, int column);
    static double sqlite3_column_double(::sqlite3_stmt* statement, int column);
    // Beyond those: parameters, blobs, byte lengths and inserted row ids.
    static const void* sqlite3_column_blob(::sqlite3_stmt* statement, int column);
    static int sqlite3_column_bytes(::sqlite3_stmt* statement, int column);
    static int sqlite3_bind_parameter_count(::sqlite3_stmt* statement);
    static int64_t sqlite3_last_insert_rowid(::sqlite3* db);

private:
    void RequireOpen() const;
    void Bind(sqlite3_stmt* statement, const std::vector<Cell>& parameters);
    [[noreturn]] void FailStep(int stepResult) const;

    ::sqlite3* _connection = nullptr;
    bool isConnectionOpen_ = false;
};

}  // namespace Qv::Datas::Sqlites::QvSqlite

#pragma pop_macro("SQLITE_OK")
#pragma pop_macro("SQLITE_ROW")
#pragma pop_macro("SQLITE_DONE")
#pragma pop_macro("SQLITE_INTEGER")
#pragma pop_macro("SQLITE_FLOAT")
#pragma pop_macro("SQLITE_TEXT")
#pragma pop_macro("SQLITE_BLOB")
#pragma pop_macro("SQLITE_NULL")
