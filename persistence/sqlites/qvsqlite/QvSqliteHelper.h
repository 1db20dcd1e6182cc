#pragma once
// Table operations on one database file, turned into statement texts and run
// through QvSqliteDatabase. Names (tables, columns, selected items) are quoted;
// values are bound as parameters, never written into the text.
//
// Column types and column conditions (CREATE TABLE's "TEXT", "PRIMARY KEY
// AUTOINCREMENT", a DEFAULT clause...) are SQL fragments that go into the text as
// they stand: they are the programmer's, written next to a record type. Outside
// input (a player's text, a file's content) never goes into one; it goes into the
// values.
//
// The statement operations catch every database failure, log it with
// Dev::Log::E and give nullopt or false; the argument checks raise
// QvSqliteException (code 0) before any SQL runs, and a list a statement needs at
// least one entry of raises std::out_of_range when it is empty.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/sqlites/qvsqlite/QvQueryResult.h"
#include "persistence/sqlites/qvsqlite/QvSqliteDatabase.h"

namespace Qv::Datas::Sqlites::QvSqlite {

class QvSqliteHelper {
public:
    static constexpr const char* TYPE_INT = "INTEGER";
    static constexpr const char* TYPE_TEXT = "TEXT";
    static constexpr const char* TYPE_BYTE = "BLOB";
    static constexpr const char* TYPE_FLOAT = "FLOAT";
    static constexpr const char* TYPE_BOOLEAN = "BOOLEAN";

    // Opens the file dbName in the data folder.
    explicit QvSqliteHelper(const std::string& dbName);
    // No database: every statement operation gives nullopt or false, logging nothing,
    // until OpenConnection.
    QvSqliteHelper();

    // The folder of every database file: the engine's data folder, fixed at first use.
    static const std::string& DataPath();
    // DataPath() + "/" + dbName; std::invalid_argument for a name that is absolute,
    // holds ".." or an empty segment.
    static std::string GetConnectionString(const std::string& dbName);

    // A new connection on the file at that path (the earlier one is closed). A
    // failure is logged and leaves a connection that is not open, so that every
    // later statement fails with "SQLite database is not open." and is logged.
    bool OpenConnection(const std::string& connectionString);
    void CloseConnection();
    QvSqliteDatabase* Database() { return qvSqliteDatabase.get(); }

    std::optional<QvQueryResult> ExecuteQuery(const std::string& sqlQuery, const std::vector<Cell>& parameters = {});
    // The change count.
    std::optional<int> ExecuteNonQuery(const std::string& sqlQuery, const std::vector<Cell>& parameters = {});
    // The first cell of the first row; a result without rows is a failure.
    std::optional<Cell> ExecuteScalar(const std::string& sqlQuery, const std::vector<Cell>& parameters = {});

    bool IsTableExist(const std::string& tableName);
    // CREATE TABLE if not exists "T" ("a" TEXT PRIMARY KEY, "b" INTEGER ).
    std::optional<QvQueryResult> CreateTable(const std::string& tableName, const std::vector<std::string>& cols,
                                             const std::vector<std::string>& colsType,
                                             const std::vector<std::string>& colsCondition);
    std::optional<QvQueryResult> DropTable(const std::string& tableName);
    std::optional<QvQueryResult> Insert(const std::string& tableName, const std::vector<Cell>& values);
    std::optional<QvQueryResult> Insert(const std::string& tableName, const std::vector<std::string>& cols,
                                        const std::vector<Cell>& values);
    // REPLACE INTO: a row with the same key is replaced.
    std::optional<QvQueryResult> Replace(const std::string& tableName, const std::vector<std::string>& cols,
                                         const std::vector<Cell>& values);
    // Every row in one transaction, in list order. A row the database rejects is
    // logged and the next row follows; true when every row went in. inserted, when
    // given, tells row by row which went in.
    bool BulkInsert(const std::string& tableName, const std::vector<std::vector<std::string>>& colss,
                    const std::vector<std::vector<Cell>>& valuess, std::vector<bool>* inserted = nullptr);
    // UPDATE "T" SET "a" = ?, "b" = ? WHERE "k" = ? ; one pair per value.
    std::optional<QvQueryResult> Update(const std::string& tableName, const std::vector<std::string>& cols,
                                        const std::vector<Cell>& colsValues, const std::string& selectKey,
                                        const Cell& selectValue);
    // Deletes the rows that match any of the column = value pairs.
    std::optional<QvQueryResult> Delete(const std::string& tableName, const std::vector<std::string>& cols,
                                        const std::vector<Cell>& colsValues);
    std::optional<QvQueryResult> DeleteAll(const std::string& tableName);
    std::optional<QvQueryResult> SelectAll(const std::string& tableName);
    // SELECT items FROM "T" WHERE col0 op0 ? AND ...; items are column names or "*",
    // each operation one of = == != <> < <= > >= LIKE GLOB IS, IS NOT, NOT LIKE; the
    // values are texts compared as such.
    std::optional<QvQueryResult> Select(const std::string& tableName, const std::vector<std::string>& items,
                                        const std::vector<std::string>& cols, const std::vector<std::string>& operations,
                                        const std::vector<std::string>& values);

    // The row id of the last insert on this connection (0 without one).
    int64_t LastInsertRowId() const;

private:
    std::unique_ptr<QvSqliteDatabase> qvSqliteDatabase;
};

}  // namespace Qv::Datas::Sqlites::QvSqlite
