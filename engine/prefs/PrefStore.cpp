#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WallClock.h"

namespace eng {
namespace {

constexpr const char* kTag = "Prefs";

// Owns one prepared statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// Errors that say the file itself is bad, as opposed to busy or not reachable.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

struct Global {
    std::mutex mutex;
    std::unique_ptr<PrefStore> store;
    std::optional<std::filesystem::path> file;
    bool atExitSet = false;
};

Global& globalState() {
    static Global* g = new Global();  // outlives every static that might flush at exit
    return *g;
}

void flushAtExit() {
    auto& g = globalState();
    std::lock_guard lock(g.mutex);
    if (g.store) g.store->flush();
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) {
    if (!file_.empty()) open();
}

PrefStore::~PrefStore() {
    flush();
    closeDb();
}

PrefStore& PrefStore::global() {
    auto& g = globalState();
    std::lock_guard lock(g.mutex);
    if (!g.store) {
        g.store = std::make_unique<PrefStore>(g.file ? *g.file : Paths::dataDir() / kFileName);
        if (!g.atExitSet) {
            std::atexit(flushAtExit);
            g.atExitSet = true;
        }
    }
    return *g.store;
}

void PrefStore::resetGlobal(std::optional<std::filesystem::path> file) {
    auto& g = globalState();
    std::lock_guard lock(g.mutex);
    g.store.reset();
    g.file = std::move(file);
}

bool PrefStore::flushGlobal() {
    auto& g = globalState();
    std::lock_guard lock(g.mutex);
    return g.store ? g.store->flush() : true;
}

void PrefStore::open() {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    int code = SQLITE_OK;
    if (tryLoad(error, code)) return;
    closeDb();
    values_.clear();
    if (isDamage(code) && std::filesystem::exists(file_, ec)) {
        moveAside(error);
        if (movedAside_ && tryLoad(error, code)) return;
        closeDb();
        values_.clear();
    }
    Log::error(kTag, "preference store " + file_.string() + " cannot be used (" + error +
                         "); this run keeps its settings in memory only");
}

bool PrefStore::tryLoad(std::string& error, int& code) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        code = rc;
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    auto fail = [&](const std::string& what) {
        code = sqlite3_extended_errcode(db_);
        error = what;
        return false;
    };
    // quick_check reads every page, so a damaged file is caught here and not at the
    // first write of a frame.
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok()) return fail(sqlite3_errmsg(db_));
        int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW) return fail(sqlite3_errmsg(db_));
        const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
        std::string v = verdict ? reinterpret_cast<const char*>(verdict) : "";
        if (v != "ok") {
            code = SQLITE_CORRUPT;
            error = "integrity check: " + v;
            return false;
        }
    }
    // The table is checked before anything is written, so a file of another kind
    // is moved aside exactly as it was found.
    bool haveTable = false;
    {
        Statement probe(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
        if (!probe.ok() || sqlite3_step(probe.get()) != SQLITE_ROW) return fail(sqlite3_errmsg(db_));
        haveTable = sqlite3_column_int(probe.get(), 0) > 0;
    }
    if (haveTable) {
        Statement shape(db_, "SELECT key, kind, value FROM prefs LIMIT 0");
        if (!shape.ok()) return fail(std::string("table prefs has another shape: ") + sqlite3_errmsg(db_));
    }
    if (!exec(db_, "PRAGMA journal_mode=WAL", error) || !exec(db_, "PRAGMA synchronous=FULL", error) ||
        !exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
              "WITHOUT ROWID",
              error))
        return fail(error);
    Statement select(db_, "SELECT key, kind, value FROM prefs");
    if (!select.ok()) return fail(sqlite3_errmsg(db_));
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(select.get(), 0);
        std::string key = k ? reinterpret_cast<const char*>(k) : "";
        int kind = sqlite3_column_int(select.get(), 1);
        switch (kind) {
        case static_cast<int>(Kind::Text): {
            const unsigned char* t = sqlite3_column_text(select.get(), 2);
            int n = sqlite3_column_bytes(select.get(), 2);
            values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
            break;
        }
        case static_cast<int>(Kind::Int):
            values_[key] = sqlite3_column_int(select.get(), 2);
            break;
        case static_cast<int>(Kind::Float):
            values_[key] = static_cast<float>(sqlite3_column_double(select.get(), 2));
            break;
        default:
            // Left in the file untouched; only a later set of this key replaces it.
            Log::error(kTag, file_.string() + ": key \"" + key + "\" has unknown kind " + std::to_string(kind) +
                                 "; ignored");
        }
    }
    if (step != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    return true;
}

void PrefStore::closeDb() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefStore::moveAside(const std::string& reason) {
    DateTime now = WallClock::current();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::filesystem::path target = file_.string() + ".bad-" + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = file_.string() + ".bad-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        Log::error(kTag, "preference store " + file_.string() + " is unreadable (" + reason +
                             ") and could not be moved aside: " + ec.message());
        return;
    }
    for (const char* side : {"-wal", "-shm"}) {
        std::filesystem::path from = file_.string() + side;
        std::error_code sideEc;
        if (std::filesystem::exists(from, sideEc)) std::filesystem::rename(from, target.string() + side, sideEc);
    }
    movedAside_ = target;
    Log::error(kTag, "preference store " + file_.string() + " is unreadable (" + reason + "); moved aside to " +
                         target.string() + " and starting with a fresh store");
}

bool PrefStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.count(std::string(key)) != 0;
}

std::optional<PrefStore::Kind> PrefStore::kindOf(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::nullopt;
    return static_cast<Kind>(it->second.index());
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::string(fallback);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(fallback);
}

int PrefStore::getInt(std::string_view key, int fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PrefStore::getFloat(std::string_view key, float fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

void PrefStore::mark(std::string_view key) { changed_.emplace(key); }

void PrefStore::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::string(value);
    mark(key);
}

void PrefStore::setInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = value;
    mark(key);
}

void PrefStore::setFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = value;
    mark(key);
}

void PrefStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (values_.erase(std::string(key))) mark(key);
}

void PrefStore::deleteAll() {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : values_) changed_.insert(key);
    values_.clear();
}

bool PrefStore::hasChanges() const {
    std::lock_guard lock(mutex_);
    return !changed_.empty();
}

size_t PrefStore::size() const {
    std::lock_guard lock(mutex_);
    return values_.size();
}

bool PrefStore::flush() {
    std::lock_guard lock(mutex_);
    if (changed_.empty()) return true;
    if (!db_) {
        // Memory only: nothing to write, and keeping the marks would only grow.
        changed_.clear();
        return true;
    }
    std::string error;
    if (!exec(db_, "BEGIN IMMEDIATE", error)) {
        Log::error(kTag, file_.string() + ": cannot start writing (" + error + "); will retry");
        return false;
    }
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    bool ok = upsert.ok() && remove.ok();
    for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
        const std::string& key = *it;
        auto found = values_.find(key);
        sqlite3_stmt* s = found == values_.end() ? remove.get() : upsert.get();
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values_.end()) {
            const Value& v = found->second;
            sqlite3_bind_int(s, 2, static_cast<int>(v.index()));
            if (auto* t = std::get_if<std::string>(&v))
                sqlite3_bind_text(s, 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
            else if (auto* i = std::get_if<int>(&v))
                sqlite3_bind_int(s, 3, *i);
            else
                sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(v)));
        }
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    if (ok) ok = exec(db_, "COMMIT", error);
    else error = sqlite3_errmsg(db_);
    if (!ok) {
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        Log::error(kTag, file_.string() + ": writing " + std::to_string(changed_.size()) + " changed keys failed (" +
                             error + "); they stay in memory and are written again next frame");
        return false;
    }
    changed_.clear();
    return true;
}

}  // namespace eng
