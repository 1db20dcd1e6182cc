/*
 * Runs SQL on one SQLite connection and reports failures as QvSqliteException. The methods that
 * take parameters share a path: check that the connection is open, compile the text, bind, step,
 * then finalize with a check, while a guard frees the statement if anything throws in between.
 * ExecuteQuery copies the cells into a result that owns them; ExecuteScript runs one statement
 * after another without parameters. The wrappers at the end forward to the C library: inside the
 * class an unqualified call finds the wrapper, and one with a leading :: goes straight to SQLite.
 */
#include "persistence/sqlites/qvsqlite/QvSqliteDatabase.h"

#include <sqlite3.h>

#include <climits>

#include "persistence/sqlites/qvsqlite/QvSqliteException.h"

namespace Qv::Datas::Sqlites::QvSqlite {

namespace {

// Finalizes on every way out; Release hands the statement back for a checked finalize.
class StatementGuard {
public:
    explicit StatementGuard(sqlite3_stmt* s) : s_(s) {}
    ~StatementGuard() {
        // The result code is dropped because an exception may already be on its way and a
        // destructor must not throw another. The pointer is null after Release, or when the text
        // compiled to no statement.
        if (s_) ::sqlite3_finalize(s_);
    }
    // A copy would finalize the same statement twice.
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;
    sqlite3_stmt* get() const { return s_; }
    sqlite3_stmt* Release() {
        sqlite3_stmt* s = s_;
        // Cleared so that the destructor leaves the statement to the caller.
        s_ = nullptr;
        return s;
    }

private:
    sqlite3_stmt* s_;
};

// SQLite takes these lengths as int. A larger size would wrap when cast, possibly to a negative
// number, which SQLite reads as "up to the first NUL". Bound texts and blobs pass through here
// too.
int ByteLength(size_t n) {
    if (n > static_cast<size_t>(INT_MAX)) throw QvSqliteException(SQLITE_TOOBIG, "SQL text too long");
    return static_cast<int>(n);
}

}  // namespace

QvSqliteDatabase::~QvSqliteDatabase() { Close(); }

// SQLITE_ROW is not counted as good, although a query's step returns it for each row.
bool QvSqliteDatabase::IsGoodCode(int resultCode) { return resultCode == SQLITE_DONE || resultCode == SQLITE_OK; }

void QvSqliteDatabase::Open(const std::string& path) {
    // Opening over a live connection would lose the only handle to it.
    if (isConnectionOpen_) throw QvSqliteException(SQLITE_ERROR_ALREADY_OPENED, "There is already an open connection");
    ::sqlite3* db = nullptr;
    int rc = sqlite3_open(path.c_str(), &db);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it must be closed.
        if (db) sqlite3_close(db);
        throw QvSqliteException(rc, "Could not open database file: " + path);
    }
    // A double-quoted name is always a name: with SQLite's legacy rule a quoted
    // column that does not exist would silently become a text.
    ::sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    ::sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Set only once opening has succeeded, so a failed Open leaves the object closed and ready for
    // another try.
    _connection = db;
    isConnectionOpen_ = true;
}

void QvSqliteDatabase::Close() {
    if (isConnectionOpen_ && _connection) sqlite3_close(_connection);
    // Clearing both members makes a second call, such as the destructor's after an explicit Close,
    // do nothing, and lets Open be used again.
    _connection = nullptr;
    isConnectionOpen_ = false;
}

void QvSqliteDatabase::RequireOpen() const {
    if (!isConnectionOpen_) throw QvSqliteException(SQLITE_ERROR_NOT_OPENED, "SQLite database is not open.");
}

// Compiles a text that holds exactly one statement. The caller owns the returned statement and
// must finalize it.
sqlite3_stmt* QvSqliteDatabase::Prepare(const std::string& query) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(_connection, query.c_str(), ByteLength(query.size()), &statement, &tail);
    if (rc != SQLITE_OK) throw QvSqliteException(rc, sqlite3_errmsg(_connection));
    // Empty text or a lone comment compiles with SQLITE_OK but yields no statement, so the code
    // alone does not catch it.
    if (!statement) throw QvSqliteException(SQLITE_ERROR_NO_STATEMENT, "No SQL statement in the text.");
    // The checks below can throw; the guard then frees the statement already compiled.
    StatementGuard guard(statement);
    // What follows the statement may only be blanks and comments: SQLite compiles
    // those to no statement at all.
    const char* end = query.c_str() + query.size();
    // For "SELECT 1; -- done" the tail is " -- done", which compiles to nothing and moves tail to
    // the end, so the text passes. For "SELECT 1; SELECT 2" the tail yields a second statement and
    // the call throws.
    while (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* after = nullptr;
        int rc2 = sqlite3_prepare_v2(_connection, tail, ByteLength(static_cast<size_t>(end - tail)), &next, &after);
        if (next) ::sqlite3_finalize(next);
        // An error counts as further SQL too, since blanks and comments compile without one.
        if (rc2 != SQLITE_OK || next)
            throw QvSqliteException(SQLITE_ERROR_MORE_STATEMENTS, "More than one SQL statement in the text; run it with ExecuteScript.");
        // Without progress, as can happen at a NUL byte inside the text, the loop would never end.
        if (after == tail) break;
        tail = after;
    }
    return guard.Release();
}

// SQLite destroys the statement even when it returns an error here, so callers hand it over
// through Release and do not touch it again.
void QvSqliteDatabase::Finalize(sqlite3_stmt* statement) {
    int rc = sqlite3_finalize(statement);
    if (rc != SQLITE_OK) throw QvSqliteException(rc, "Could not finalize SQL statement.");
}

void QvSqliteDatabase::Bind(sqlite3_stmt* statement, const std::vector<Cell>& parameters) {
    // SQLite gives the highest parameter index, so a statement using ?1 twice takes one value. The
    // count must match exactly, because a parameter left unbound would silently be NULL.
    int expected = ::sqlite3_bind_parameter_count(statement);
    if (static_cast<size_t>(expected) != parameters.size())
        throw QvSqliteException(SQLITE_ERROR_PARAMETER_COUNT, "The statement takes " + std::to_string(expected) +
                                                                  " parameters, given " + std::to_string(parameters.size()) + ".");
    static const unsigned char kNoBytes = 0;  // an empty blob needs an address, or it binds as NULL
    for (size_t i = 0; i < parameters.size(); ++i) {
        // SQLite numbers parameters from 1, so parameters[0] goes to index 1.
        int index = static_cast<int>(i) + 1;
        const Cell& c = parameters[i];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(c)) {
            rc = ::sqlite3_bind_null(statement, index);
        } else if (auto* n = std::get_if<int64_t>(&c)) {
            rc = ::sqlite3_bind_int64(statement, index, *n);
        } else if (auto* d = std::get_if<double>(&c)) {
            rc = ::sqlite3_bind_double(statement, index, *d);
        } else if (auto* s = std::get_if<std::string>(&c)) {
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the cell need not outlive the
            // call. The explicit length keeps a text with a NUL byte inside whole.
            rc = ::sqlite3_bind_text(statement, index, s->data(), ByteLength(s->size()), SQLITE_TRANSIENT);
        } else if (auto* b = std::get_if<Blob>(&c)) {
            rc = ::sqlite3_bind_blob(statement, index, b->empty() ? &kNoBytes : b->data(), ByteLength(b->size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw QvSqliteException(rc, sqlite3_errmsg(_connection));
    }
}

// Throws on both paths. It must run before other calls on the connection, since SQLite's error
// code and message describe the latest one. SQLITE_ROW is no error and has no message of its own,
// so it is handled first.
void QvSqliteDatabase::FailStep(int stepResult) const {
    if (stepResult == SQLITE_ROW)
        throw QvSqliteException(SQLITE_ROW, "Could not execute SQL statement.ErrorCode:100: the statement returns rows");
    int code = sqlite3_errcode(_connection);
    throw QvSqliteException(code, "Could not execute SQL statement.ErrorCode:" + std::to_string(code) + ": " +
                                      sqlite3_errmsg(_connection));
}

int QvSqliteDatabase::ExecuteNonQuery(const std::string& query, const std::vector<Cell>& parameters) {
    RequireOpen();
    StatementGuard statement(Prepare(query));
    Bind(statement.get(), parameters);
    // One step runs a statement without result rows to its end; one that returns a row is refused
    // by the check below.
    int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE) FailStep(rc);
    Finalize(statement.Release());
    // SQLite counts the rows of the last completed INSERT, UPDATE or DELETE, so after a CREATE
    // TABLE this is still the earlier count.
    return sqlite3_changes(_connection);
}

std::any QvSqliteDatabase::ExecuteScalar(const std::string& query, const std::vector<Cell>& parameters) {
    // The any holds an int, the changed-row count, so it must be cast back to exactly that type.
    return std::any(ExecuteNonQuery(query, parameters));
}

QvQueryResult QvSqliteDatabase::ExecuteQuery(const std::string& query, const std::vector<Cell>& parameters) {
    RequireOpen();
    StatementGuard statement(Prepare(query));
    Bind(statement.get(), parameters);
    sqlite3_stmt* s = statement.get();
    const int n = sqlite3_column_count(s);
    QvQueryResult result;
    // Names are taken before the first step, so a result without rows still has its columns.
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(s, i);
        result.Columns.emplace_back(name ? name : "");
    }
    int rc;
    // SQLite's text and blob pointers hold only until the next step, so each row is copied out
    // before the loop moves on.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Row row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER:
                row[i] = sqlite3_column_int64(s, i);
                break;
            case SQLITE_FLOAT:
                row[i] = sqlite3_column_double(s, i);
                break;
            case SQLITE_TEXT: {
                // Text first, then length: asking for the text may convert it to UTF-8, and the
                // length must be that of the converted bytes.
                const unsigned char* text = sqlite3_column_text(s, i);
                int bytes = sqlite3_column_bytes(s, i);
                row[i] = std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
                break;
            }
            case SQLITE_BLOB: {
                const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(s, i));
                int bytes = sqlite3_column_bytes(s, i);
                // SQLite gives a null pointer for a blob of no bytes; it becomes an empty Blob,
                // which stays distinct from NULL.
                row[i] = data ? Blob(data, data + bytes) : Blob{};
                break;
            }
            default:
                break;  // NULL stays empty
            }
        }
        result.AddRow(std::move(row));
    }
    // The loop also ends on an error partway; the rows gathered so far are then dropped with the
    // exception.
    if (rc != SQLITE_DONE) FailStep(rc);
    Finalize(statement.Release());
    return result;
}

// Each statement is compiled only after the one before it has run, so an INSERT can use a table
// the script has just created. No transaction is opened here: when a statement fails, the earlier
// ones keep their effect unless the script itself began a transaction.
void QvSqliteDatabase::ExecuteScript(const std::string& script) {
    RequireOpen();
    const char* p = script.c_str();
    const char* end = p + script.size();
    while (p < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(_connection, p, ByteLength(static_cast<size_t>(end - p)), &raw, &tail);
        if (rc != SQLITE_OK) throw QvSqliteException(rc, sqlite3_errmsg(_connection));
        StatementGuard statement(raw);
        if (raw) {
            int step = sqlite3_step(raw);
            // A statement that returns a row, such as a SELECT with a match, ends the script here.
            if (step != SQLITE_DONE) FailStep(step);
            Finalize(statement.Release());
        }
        if (!tail || tail <= p) break;  // blanks and comments only
        p = tail;
    }
}

// Gives 0 when closed; SQLite also gives 0 when the connection has inserted nothing yet.
int64_t QvSqliteDatabase::LastInsertRowId() const { return isConnectionOpen_ ? ::sqlite3_last_insert_rowid(_connection) : 0; }

// The leading :: is essential in these wrappers: without it each same-named one would call itself.
int QvSqliteDatabase::sqlite3_open(const char* filename, ::sqlite3** db) { return ::sqlite3_open(filename, db); }
int QvSqliteDatabase::sqlite3_close(::sqlite3* db) { return ::sqlite3_close(db); }
int QvSqliteDatabase::sqlite3_prepare_v2(::sqlite3* db, const char* sql, int nByte, ::sqlite3_stmt** statement, const char** tail) {
    return ::sqlite3_prepare_v2(db, sql, nByte, statement, tail);
}
int QvSqliteDatabase::sqlite3_step(::sqlite3_stmt* statement) { return ::sqlite3_step(statement); }
// A message left in errmsg is SQLite's memory and must be released with sqlite3_free.
int QvSqliteDatabase::exec(::sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**), void* argument, char** errmsg) {
    return ::sqlite3_exec(db, sql, callback, argument, errmsg);
}
int QvSqliteDatabase::sqlite3_errcode(::sqlite3* db) { return ::sqlite3_errcode(db); }
int QvSqliteDatabase::sqlite3_extended_errcode(::sqlite3* db) { return ::sqlite3_extended_errcode(db); }
int QvSqliteDatabase::sqlite3_changes(::sqlite3* db) { return ::sqlite3_changes(db); }
int QvSqliteDatabase::sqlite3_finalize(::sqlite3_stmt* statement) { return ::sqlite3_finalize(statement); }
const char* QvSqliteDatabase::sqlite3_errmsg(::sqlite3* db) { return ::sqlite3_errmsg(db); }
int QvSqliteDatabase::sqlite3_column_count(::sqlite3_stmt* statement) { return ::sqlite3_column_count(statement); }
const char* QvSqliteDatabase::sqlite3_column_name(::sqlite3_stmt* statement, int column) { return ::sqlite3_column_name(statement, column); }
int QvSqliteDatabase::sqlite3_column_type(::sqlite3_stmt* statement, int column) { return ::sqlite3_column_type(statement, column); }
// Keeps only the low 32 bits of a larger integer; ExecuteQuery uses the 64-bit form so that such
// values survive.
int QvSqliteDatabase::sqlite3_column_int(::sqlite3_stmt* statement, int column) { return ::sqlite3_column_int(statement, column); }
int64_t QvSqliteDatabase::sqlite3_column_int64(::sqlite3_stmt* statement, int column) { return ::sqlite3_column_int64(statement, column); }
// The text belongs to the statement, so callers must copy it before the next step or finalize.
const unsigned char* QvSqliteDatabase::sqlite3_column_text(::sqlite3_stmt* statement, int column) {
    return ::sqlite3_column_text(statement, column);
}
double QvSqliteDatabase::sqlite3_column_double(::sqlite3_stmt* statement, int column) { return ::sqlite3_column_double(statement, column); }
const void* QvSqliteDatabase::sqlite3_column_blob(::sqlite3_stmt* statement, int column) { return ::sqlite3_column_blob(statement, column); }
int QvSqliteDatabase::sqlite3_column_bytes(::sqlite3_stmt* statement, int column) { return ::sqlite3_column_bytes(statement, column); }
int QvSqliteDatabase::sqlite3_bind_parameter_count(::sqlite3_stmt* statement) { return ::sqlite3_bind_parameter_count(statement); }
int64_t QvSqliteDatabase::sqlite3_last_insert_rowid(::sqlite3* db) { return ::sqlite3_last_insert_rowid(db); }

}  // namespace Qv::Datas::Sqlites::QvSqlite
