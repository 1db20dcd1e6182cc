/*
 * Turns table operations into SQL texts with '?' marks and runs them on the one connection object
 * it owns. Methods that take lists check them first, quote the names through SqlText and end in
 * one of the Execute methods. Those catch what the database throws, log it and give nullopt, while
 * argument exceptions are raised outside them and reach the caller. Opening replaces the
 * connection object, and closing keeps it in place.
 */
#include "persistence/sqlites/qvsqlite/QvSqliteHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "engine/Paths.h"
#include "framework/Dev.h"
#include "persistence/sqlites/qvsqlite/QvSqliteException.h"
#include "persistence/sqlites/qvsqlite/SqlText.h"

namespace Qv::Datas::Sqlites::QvSqlite {

namespace {

// Stops lists that would leave a statement incomplete, such as a WHERE without a condition.
// std::out_of_range is not a QvSqliteException, so a handler for the latter alone does not catch
// it.
template <typename V>
void RequireEntries(const V& list, const char* what) {
    if (list.empty()) throw std::out_of_range(std::string(what) + " needs at least one entry");
}

// The comparison operators Select accepts, upper case with single blanks.
std::string CheckedOperator(const std::string& op) {
    std::string norm;
    // Leading white space is dropped and each inner run becomes one blank, so " not   like " is
    // "NOT LIKE " after the loop and loses its last blank below.
    for (char c : op) {
        // The cast matters for bytes above 127: isspace and toupper are undefined for a negative
        // char.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!norm.empty() && norm.back() != ' ') norm += ' ';
        } else {
            norm += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (!norm.empty() && norm.back() == ' ') norm.pop_back();
    // An operator cannot be bound as a parameter and goes into the SQL text itself, so it has to
    // equal one of these entries exactly.
    static const std::array<const char*, 14> allowed = {"=", "==", "!=", "<>", "<", "<=", ">", ">=", "LIKE", "NOT LIKE", "GLOB", "NOT GLOB", "IS", "IS NOT"};
    for (const char* a : allowed)
        if (norm == a) return norm;
    throw QvSqliteException("Unknown comparison operator: " + op);
}

// The star has to stay bare, since in quotes SQLite would take it for a column of that name.
std::string SelectItem(const std::string& item) { return item == "*" ? item : SqlText::Identifier(item); }

}  // namespace

QvSqliteHelper::QvSqliteHelper() = default;

// Neither a refused name nor a file that fails to open raises an exception here; the caller can
// tell from Database()->IsConnectionOpen().
QvSqliteHelper::QvSqliteHelper(const std::string& dbName) {
    std::string path;
    try {
        path = GetConnectionString(dbName);
    } catch (const std::exception& e) {
        // Keep a connection that is not open: every statement then fails and is logged.
        qvSqliteDatabase = std::make_unique<QvSqliteDatabase>();
        Dev::Log::E(std::string("Database name \"") + dbName + "\" refused: " + e.what());
        return;
    }
    OpenConnection(path);
}

const std::string& QvSqliteHelper::DataPath() {
    static const std::string sDataPath = eng::Paths::dataDir().string();
    return sDataPath;
}

std::string QvSqliteHelper::GetConnectionString(const std::string& dbName) {
    return eng::Paths::confine(DataPath(), dbName).string();
}

bool QvSqliteHelper::OpenConnection(const std::string& connectionString) {
    // The old connection is gone before the new file is opened, which matters when both are the
    // same file. A pointer taken from Database() earlier dangles from here on.
    qvSqliteDatabase = std::make_unique<QvSqliteDatabase>();  // the earlier one closes as it goes
    try {
        qvSqliteDatabase->Open(connectionString);
        return true;
    } catch (const std::exception& e) {
        Dev::Log::E(e);
        return false;
    }
}

void QvSqliteHelper::CloseConnection() {
    if (qvSqliteDatabase) qvSqliteDatabase->Close();
}

// nullopt means failure; a statement that runs but yields no rows still gives a result.
std::optional<QvQueryResult> QvSqliteHelper::ExecuteQuery(const std::string& sqlQuery, const std::vector<Cell>& parameters) {
    if (!qvSqliteDatabase) return std::nullopt;
    try {
        return qvSqliteDatabase->ExecuteQuery(sqlQuery, parameters);
    } catch (const std::exception& e) {
        // This text shows '?' where values were bound, so the values are not in it.
        Dev::Log::E(sqlQuery);
        Dev::Log::E(e);
        return std::nullopt;
    }
}

// An UPDATE that matches no row gives an optional holding 0, which still counts as success.
std::optional<int> QvSqliteHelper::ExecuteNonQuery(const std::string& sqlQuery, const std::vector<Cell>& parameters) {
    if (!qvSqliteDatabase) return std::nullopt;
    try {
        return qvSqliteDatabase->ExecuteNonQuery(sqlQuery, parameters);
    } catch (const std::exception& e) {
        Dev::Log::E(sqlQuery + ":" + e.what());
        return std::nullopt;
    }
}

std::optional<Cell> QvSqliteHelper::ExecuteScalar(const std::string& sqlQuery, const std::vector<Cell>& parameters) {
    if (!qvSqliteDatabase) return std::nullopt;
    try {
        // Uses the database's ExecuteQuery, because its own ExecuteScalar gives a change count and
        // not a cell.
        QvQueryResult r = qvSqliteDatabase->ExecuteQuery(sqlQuery, parameters);
        // Thrown inside the try, so an empty result is logged and becomes nullopt like a database
        // failure.
        if (r.Rows.empty() || r.Rows.front().empty()) throw std::out_of_range("the query gave no row");
        return r.Rows.front().front();
    } catch (const std::exception& e) {
        Dev::Log::E(sqlQuery + ":" + e.what());
        return std::nullopt;
    }
}

bool QvSqliteHelper::IsTableExist(const std::string& tableName) {
    // The name is compared as a value and so case-sensitively: a table created as "Items" is not
    // found as "items". Views are left out by the type condition.
    auto count = ExecuteScalar("SELECT count(*)  FROM sqlite_master WHERE type='table' AND name=?", {Cell{tableName}});
    // A failed query also ends here, so false does not prove that the table is missing.
    if (!count) return false;
    if (auto* n = std::get_if<int64_t>(&*count)) return *n != 0;
    return false;
}

std::optional<QvQueryResult> QvSqliteHelper::CreateTable(const std::string& tableName, const std::vector<std::string>& cols,
                                                         const std::vector<std::string>& colsType,
                                                         const std::vector<std::string>& colsCondition) {
    // The loop below indexes all three lists with one counter, so their lengths must agree. A
    // column without a condition takes an empty string.
    if (colsType.size() != cols.size() || colsCondition.size() != cols.size())
        throw QvSqliteException("columns.Length != colType.Length");
    RequireEntries(cols, "CreateTable");
    // A table that already exists is left as it is, even with other columns, and the call still
    // succeeds.
    std::string sql = "CREATE TABLE if not exists " + SqlText::Identifier(tableName) + " (";
    for (size_t i = 0; i < cols.size(); ++i) {
        if (i) sql += ", ";
        sql += SqlText::Identifier(cols[i]) + " " + colsType[i] + " " + colsCondition[i];
    }
    return ExecuteQuery(sql + ")");
}

std::optional<QvQueryResult> QvSqliteHelper::DropTable(const std::string& tableName) {
    return ExecuteQuery("DROP TABLE if exists " + SqlText::Identifier(tableName));
}

// Without column names the values must follow the table's declared column order and match its
// column count.
std::optional<QvQueryResult> QvSqliteHelper::Insert(const std::string& tableName, const std::vector<Cell>& values) {
    RequireEntries(values, "Insert");
    return ExecuteQuery("INSERT INTO " + SqlText::Identifier(tableName) + " VALUES (" + SqlText::Placeholders(values.size()) + ")", values);
}

std::optional<QvQueryResult> QvSqliteHelper::Insert(const std::string& tableName, const std::vector<std::string>& cols,
                                                    const std::vector<Cell>& values) {
    if (cols.size() != values.size()) throw QvSqliteException("columns.Length != values.Length");
    RequireEntries(cols, "Insert");
    // Values are bound by position: the first goes to the first name in cols, which is why both
    // lists must be equally long.
    return ExecuteQuery("INSERT INTO " + SqlText::Identifier(tableName) + "(" + SqlText::IdentifierList(cols) + ") VALUES (" +
                            SqlText::Placeholders(values.size()) + ")",
                        values);
}

// SQLite deletes the conflicting row before inserting the new one, so columns missing from cols
// get their defaults, not their former values.
std::optional<QvQueryResult> QvSqliteHelper::Replace(const std::string& tableName, const std::vector<std::string>& cols,
                                                     const std::vector<Cell>& values) {
    if (cols.size() != values.size()) throw QvSqliteException("columns.Length != values.Length");
    RequireEntries(cols, "Replace");
    return ExecuteQuery("REPLACE INTO " + SqlText::Identifier(tableName) + "(" + SqlText::IdentifierList(cols) + ") VALUES (" +
                            SqlText::Placeholders(values.size()) + ")",
                        values);
}

bool QvSqliteHelper::BulkInsert(const std::string& tableName, const std::vector<std::vector<std::string>>& colss,
                                const std::vector<std::vector<Cell>>& valuess, std::vector<bool>* inserted) {
    if (colss.size() != valuess.size()) throw QvSqliteException("columns.Length != values.Length");
    // Every row is checked before the transaction opens, so a bad row leaves none open.
    std::vector<std::string> statements;
    statements.reserve(colss.size());
    for (size_t i = 0; i < colss.size(); ++i) {
        // Each row has its own column list, so rows of one call may fill different columns.
        if (colss[i].size() != valuess[i].size()) throw QvSqliteException("columns.Length != values.Length");
        RequireEntries(colss[i], "BulkInsert row");
        statements.push_back("INSERT INTO " + SqlText::Identifier(tableName) + "(" + SqlText::IdentifierList(colss[i]) +
                             ") VALUES (" + SqlText::Placeholders(valuess[i].size()) + ")");
    }
    std::vector<bool> went(statements.size(), false);
    // Written before the early return, so the caller gets one false per row even without a
    // database.
    if (inserted) *inserted = went;
    if (!qvSqliteDatabase) return false;
    // Call this outside a transaction of your own: BEGIN does not nest in SQLite, and "end"
    // commits whatever is open.
    ExecuteNonQuery("begin");  // a failure is logged; the rows still go in one by one
    bool all = true;
    for (size_t i = 0; i < statements.size(); ++i) {
        // A constraint failure undoes just its own statement. If the second of three rows breaks
        // one, went is {true, false, true} and the other two are still committed.
        went[i] = ExecuteNonQuery(statements[i], valuess[i]).has_value();
        if (!went[i]) {
            all = false;
            Dev::Log::E("BulkInsert into " + tableName + ": row " + std::to_string(i) + " was not inserted");
        }
    }
    if (!ExecuteNonQuery("end")) {
        // Nothing was committed: no row went in, and no transaction is left open.
        ExecuteNonQuery("rollback");
        went.assign(went.size(), false);
        // After a failed commit only an empty list counts as complete, as it had no row to lose.
        all = statements.empty();
    }
    if (inserted) *inserted = std::move(went);
    return all;
}

std::optional<QvQueryResult> QvSqliteHelper::Update(const std::string& tableName, const std::vector<std::string>& cols,
                                                    const std::vector<Cell>& colsValues, const std::string& selectKey,
                                                    const Cell& selectValue) {
    RequireEntries(colsValues, "Update");
    // Surplus columns are ignored: three names with two values set the first two columns.
    if (cols.size() < colsValues.size()) throw std::out_of_range("Update: fewer columns than values");
    std::string sql = "UPDATE " + SqlText::Identifier(tableName) + " SET ";
    for (size_t i = 0; i < colsValues.size(); ++i) sql += (i ? ", " : "") + SqlText::Identifier(cols[i]) + " = ?";
    sql += " WHERE " + SqlText::Identifier(selectKey) + " = ? ";
    std::vector<Cell> parameters = colsValues;
    // The key's mark is the last one in the text, so its value must come last: values {1, 2} with
    // key 7 bind as {1, 2, 7}.
    parameters.push_back(selectValue);
    return ExecuteQuery(sql, parameters);
}

std::optional<QvQueryResult> QvSqliteHelper::Delete(const std::string& tableName, const std::vector<std::string>& cols,
                                                    const std::vector<Cell>& colsValues) {
    RequireEntries(colsValues, "Delete");
    if (cols.size() < colsValues.size()) throw std::out_of_range("Delete: fewer columns than values");
    std::string sql = "DELETE FROM " + SqlText::Identifier(tableName) + " WHERE ";
    // Pairs are joined with "or", unlike the AND in Select, so each further pair can widen the
    // deletion.
    for (size_t i = 0; i < colsValues.size(); ++i) sql += (i ? " or " : "") + SqlText::Identifier(cols[i]) + " = ?";
    return ExecuteQuery(sql, colsValues);
}

std::optional<QvQueryResult> QvSqliteHelper::DeleteAll(const std::string& tableName) {
    return ExecuteQuery("DELETE FROM " + SqlText::Identifier(tableName));
}

std::optional<QvQueryResult> QvSqliteHelper::SelectAll(const std::string& tableName) {
    return ExecuteQuery("SELECT * FROM " + SqlText::Identifier(tableName));
}

std::optional<QvQueryResult> QvSqliteHelper::Select(const std::string& tableName, const std::vector<std::string>& items,
                                                    const std::vector<std::string>& cols, const std::vector<std::string>& operations,
                                                    const std::vector<std::string>& values) {
    if (operations.size() != cols.size() || values.size() != cols.size())
        throw QvSqliteException("col.Length != operation.Length != values.Length");
    RequireEntries(items, "Select items");
    RequireEntries(cols, "Select conditions");
    std::string sql = "SELECT ";
    for (size_t i = 0; i < items.size(); ++i) sql += (i ? ", " : "") + SelectItem(items[i]);
    sql += " FROM " + SqlText::Identifier(tableName) + " WHERE ";
    std::vector<Cell> parameters;
    for (size_t i = 0; i < cols.size(); ++i) {
        // Columns {"lv", "name"} with operations {">=", "like"} give "lv" >= ? AND "name" LIKE ?.
        // An unknown operator throws here, before any SQL runs.
        sql += (i ? " AND " : "") + SqlText::Identifier(cols[i]) + " " + CheckedOperator(operations[i]) + " ? ";
        // Bound as text. For a column declared INTEGER SQLite converts it to a number first, so
        // "10" is above "9" there but below it in a TEXT column.
        parameters.emplace_back(values[i]);
    }
    return ExecuteQuery(sql, parameters);
}

// The value belongs to the current connection, so read it before the next insert or
// OpenConnection.
int64_t QvSqliteHelper::LastInsertRowId() const { return qvSqliteDatabase ? qvSqliteDatabase->LastInsertRowId() : 0; }

}  // namespace Qv::Datas::Sqlites::QvSqlite
