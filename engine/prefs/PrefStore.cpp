/*
 * Loads a SQLite file into an in-memory table, answers reads from that table, and writes changed
 * keys back in batches. A set or delete marks its key; takeChanges() turns the marks into a batch,
 * which flush() commits on the caller's thread and writerLoop() on its own. Opening checks side
 * files before SQLite sees the database, then loads it and folds the log. checkpoint() stamps
 * epochs that sideFilesBelong() compares on the next opening. Where locks nest, dbMutex_ comes
 * before queueMutex_, and commit() and checkpoint() expect dbMutex_ to be held already.
 */
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WallClock.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
constexpr const char* kPrefStoreTag = "Prefs";
// Side files SQLite keeps beside a database; a database is moved aside with all of them.
constexpr std::array<const char*, 3> kSideFiles = {"-wal", "-shm", "-journal"};
constexpr auto kRetryAfterFailure = std::chrono::seconds(1);

// Owns one prepared statement.
class Statement {
public:
    // A failed prepare leaves stmt_ null, so callers test ok() before they step. The destructor
    // may still run then, since finalizing null does nothing.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// Runs one or more statements whose rows are not wanted. On failure error gets SQLite's message,
// or the generic text for the code when there is none; on success it is left alone.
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
    // Extended codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR, which does not count as damage. SQLITE_ERROR does count, because a
    // prefs table with other columns fails to prepare with that code.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

// Appends to the whole name and keeps the extension, as SQLite does: prefs.db becomes
// prefs.db-wal.
fs::path withSuffix(const fs::path& file, const char* suffix) {
    return file.string() + suffix;
}

// What the first 100 bytes of a database file say about it.
struct FileHeader {
    bool database = false;  // the file starts with SQLite's magic
    uint32_t pageSize = 0;
    uint32_t epoch = 0;  // user_version: the store's epoch as of the last full fold
};

// Reads n bytes, highest first; n may be at most 4, or the first bytes are shifted out. The bytes
// 0x10 0x00 give 0x10, then 0x1000, which is 4096.
uint32_t bigEndian(const unsigned char* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// Reads the file directly, without SQLite, because opening the database could already apply a log
// lying beside it. A missing file, one shorter than 100 bytes or one without the magic gives the
// defaults: no database, epoch 0.
FileHeader readHeader(const fs::path& file) {
    FileHeader h;
    std::ifstream in(file, std::ios::binary);
    unsigned char bytes[100];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return h;
    if (std::string(reinterpret_cast<const char*>(bytes), 16) != std::string("SQLite format 3\0", 16)) return h;
    h.database = true;
    h.pageSize = bigEndian(bytes + 16, 2);
    // The two-byte field cannot hold 65536, so the file format writes 1 for it.
    if (h.pageSize == 1) h.pageSize = 65536;
    h.epoch = bigEndian(bytes + 60, 4);
    return h;
}

// Page size a write-ahead log was written for; 0 when the header is not a log's.
uint32_t walPageSize(const fs::path& wal) {
    std::ifstream in(wal, std::ios::binary);
    unsigned char bytes[32];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return 0;
    uint32_t magic = bigEndian(bytes, 4);
    if (magic != 0x377f0682 && magic != 0x377f0683) return 0;
    return bigEndian(bytes + 8, 4);
}

// A copy of a database (and maybe its log) opened on its own, to look at it
// without touching the file itself.
struct Inspection {
    bool readable = false;                                // opens and passes quick_check
    bool prefsTable = false;                              // has a table named prefs...
    bool hasPrefs = false;                                // ...of this store's shape
    std::optional<std::pair<uint32_t, uint32_t>> epochs;  // store_meta: log epoch, file epoch
};

// Opens the file read-write, because SQLite may have to recover a log beside it. It may therefore
// change what it is given, so callers pass a copy and never the only original.
Inspection inspect(const fs::path& file) {
    Inspection out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a connection, which has to be closed as well.
        sqlite3_close_v2(db);
        return out;
    }
    {
        Statement check(db, "PRAGMA quick_check");
        const unsigned char* verdict = nullptr;
        if (check.ok() && sqlite3_step(check.get()) == SQLITE_ROW) verdict = sqlite3_column_text(check.get(), 0);
        out.readable = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    }
    if (out.readable) {
        Statement table(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
        out.prefsTable =
            table.ok() && sqlite3_step(table.get()) == SQLITE_ROW && sqlite3_column_int(table.get(), 0) > 0;
        // Preparing is the whole test: it fails when the table or one of the three columns is
        // missing, so no row has to be read.
        Statement prefs(db, "SELECT key, kind, value FROM prefs LIMIT 0");
        out.hasPrefs = prefs.ok();
        // Without a store_meta table or its row epochs stays empty, which sideFilesBelong() takes
        // as a store from before epochs.
        Statement meta(db, "SELECT log_epoch, file_epoch FROM store_meta WHERE id = 1");
        if (meta.ok() && sqlite3_step(meta.get()) == SQLITE_ROW)
            out.epochs = {static_cast<uint32_t>(sqlite3_column_int64(meta.get(), 0)),
                          static_cast<uint32_t>(sqlite3_column_int64(meta.get(), 1))};
    }
    sqlite3_close_v2(db);
    return out;
}

// Draws until the value is neither 0 nor the old epoch. 0 is what a file without a stamp reads as,
// and repeating the old epoch would make two folds look alike.
uint32_t newEpoch(uint32_t old) {
    static std::mutex mutex;
    static std::mt19937 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    uint32_t e;
    do e = static_cast<uint32_t>(random());
    while (e == 0 || e == old);
    return e;
}

// The process-wide store and the lock over its creation, replacement and flushes. An unset file
// means the default place, while a set but empty path means a store in memory only.
struct Global {
    std::mutex mutex;
    std::unique_ptr<PrefStore> store;
    std::optional<fs::path> file;
    bool atExitSet = false;
};

Global& globalState() {
    static Global* g = new Global();  // outlives every static that might write at exit
    return *g;
}

// Closes the store but does not destroy it, so a reference from global() can still be read and set
// later during exit; such changes stay in memory.
void closeAtExit() {
    auto& g = globalState();
    std::lock_guard lock(g.mutex);
    if (g.store) g.store->close();
}

}  // namespace

PrefStore::PrefStore(fs::path file, Options options) : file_(std::move(file)), options_(std::move(options)) {
    if (!file_.empty()) open();
}

PrefStore::~PrefStore() {
    close();
}

PrefStore& PrefStore::global() {
    auto& g = globalState();
    std::lock_guard lock(g.mutex);
    if (!g.store) {
        fs::path file;
        if (g.file)
            file = *g.file;
        else if (fs::path dir = Paths::dataDir(); !dir.empty())
            file = dir / kFileName;
        g.store = std::make_unique<PrefStore>(file);
        // The handler is registered once per process, although resetGlobal() can make global()
        // build several stores. It looks up the current store when it runs.
        if (!g.atExitSet) {
            std::atexit(closeAtExit);
            g.atExitSet = true;
        }
    }
    return *g.store;
}

void PrefStore::resetGlobal(std::optional<fs::path> file) {
    auto& g = globalState();
    std::lock_guard lock(g.mutex);
    // Destroying the store closes it, which flushes and folds, before another path is set.
    // References handed out by global() end here.
    g.store.reset();
    g.file = std::move(file);
}

bool PrefStore::flushGlobal() {
    auto& g = globalState();
    std::lock_guard lock(g.mutex);
    // Does not create a store: when none was opened there is nothing to write, and that counts as
    // success.
    return g.store ? g.store->flush() : true;
}

void PrefStore::flushGlobalInBackground() {
    auto& g = globalState();
    std::lock_guard lock(g.mutex);
    if (g.store) g.store->flushInBackground();
}

// Each way out that cannot use the file leaves db_ null, and that alone marks the store as memory
// only. The side files are judged first, since the open in tryLoad() would apply a log at once.
void PrefStore::open() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    std::string why;
    if (!sideFilesBelong(why)) {
        // The log is never applied: the file goes aside with it, and the store
        // carries on from a copy of the file alone when that reads well.
        const bool fileExisted = fs::exists(file_, ec);
        // fileExisted is asked before this call, because afterwards nothing lies at file_ any
        // more. A true result also means movedAside_ is set, which the copy below relies on.
        if (!moveAside(why, "")) {
            Log::error(kPrefStoreTag, "preference store " + file_.string() +
                                          " is left as it is; this run keeps its settings in memory only");
            return;
        }
        if (fileExisted) {
            // The copy is looked at, not the moved file, which has its side files beside it again.
            fs::copy_file(*movedAside_, file_, ec);
            const Inspection alone = ec ? Inspection{} : inspect(file_);
            // A database without a prefs table is accepted, as tryLoad() creates the table. One
            // whose prefs table has other columns is not, and the copy is removed so that
            // tryLoad() starts with a new file.
            if (alone.readable && (alone.hasPrefs || !alone.prefsTable)) {
                Log::info(kPrefStoreTag,
                          "carrying on from a copy of " + movedAside_->string() + " without its side files");
            } else {
                Log::error(kPrefStoreTag, "the file " + movedAside_->string() + " is no store of its own either" +
                                              (ec ? " (" + ec.message() + ")" : std::string()) +
                                              "; starting with a fresh store");
                fs::remove(file_, ec);
            }
        }
    }
    // Read before SQLite opens the file, so this is the epoch in the file itself and not one from
    // the log. A file that does not exist gives 0.
    fileEpoch_ = readHeader(file_).epoch;
    std::string error;
    int code = SQLITE_OK;
    bool loaded = tryLoad(error, code);
    if (!loaded) {
        // The connection goes before the file is renamed, and values_ is emptied because the load
        // may have stopped after some rows.
        closeDb();
        values_.clear();
        // Only damage moves the file. A locked or unreachable one stays where it is, and the run
        // goes on in memory, so that a passing trouble does not cost the user the settings.
        if (isDamage(code) && fs::exists(file_, ec)) {
            // The file created next has no stamp yet, so the epoch read from the old one must not
            // carry over.
            fileEpoch_ = 0;
            loaded = moveAside(error, " and starting with a fresh store") && tryLoad(error, code);
            if (!loaded) {
                closeDb();
                values_.clear();
            }
        }
    }
    if (!loaded) {
        Log::error(kPrefStoreTag, "preference store " + file_.string() + " cannot be used (" + error +
                                      "); this run keeps its settings in memory only");
        return;
    }
    {
        // A fold at once: whatever log a crash left is now in the file, under a fresh epoch.
        std::lock_guard db(dbMutex_);
        checkpoint();
    }
    // Started now rather than at the first hand-off, which would then pay for it.
    std::lock_guard queue(queueMutex_);
    writer_ = std::thread([this] { writerLoop(); });
}

// Tells whether what lies beside the file may be applied to it; on false, why holds the reason for
// the log. The cheap checks of existence, header and page size come before the copying, and
// nothing here changes the file or its log.
bool PrefStore::sideFilesBelong(std::string& why) {
    std::error_code ec;
    const fs::path wal = withSuffix(file_, "-wal");
    const fs::path journal = withSuffix(file_, "-journal");
    if (fs::exists(journal, ec)) {
        why = "a rollback journal lies beside it, which this store never writes";
        return false;
    }
    const auto walSize = fs::exists(wal, ec) ? fs::file_size(wal, ec) : 0;
    if (ec || walSize <= 32) return true;  // no log, or a log header with nothing after it
    if (!fs::exists(file_, ec)) {
        why = "a write-ahead log lies there without its database";
        return false;
    }
    const FileHeader header = readHeader(file_);
    if (!header.database) {
        why = "the file is no database and a write-ahead log lies beside it";
        return false;
    }
    if (walPageSize(wal) != header.pageSize) {
        why = "the write-ahead log beside it was written for another page size";
        return false;
    }
    // The log is read on copies, so that a log of another file is never applied to this one.
    const fs::path scratch = file_.parent_path() / (file_.filename().string() + ".check-" + std::to_string(::getpid()));
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    const fs::path copy = scratch / kFileName;
    fs::copy_file(file_, copy, ec);
    // The log's copy must be named after the database's copy, or SQLite would not pair the two.
    if (!ec) fs::copy_file(wal, withSuffix(copy, "-wal"), ec);
    if (ec) {
        Log::warn(kPrefStoreTag, "cannot check the write-ahead log of " + file_.string() + " (" + ec.message() +
                                     "); it is taken as this file's own");
        fs::remove_all(scratch, ec);
        return true;
    }
    const Inspection withLog = inspect(copy);
    fs::remove_all(scratch, ec);
    if (!withLog.readable) {
        why = "the file with its write-ahead log does not read as a database";
        return false;
    }
    // With epochs 7 and 9, a file stamped 7 whose fold to 9 was cut short has 7 or 9 in its
    // header, while the log names 9 and 7, so either matches. A header of 5 matches neither, and
    // the log is refused.
    bool belongs;
    if (withLog.epochs)
        belongs = header.epoch == withLog.epochs->first || header.epoch == withLog.epochs->second;
    else
        belongs = header.epoch == 0 && withLog.hasPrefs;  // a store from before epochs were kept
    if (!belongs) why = "the write-ahead log beside it belongs to another file";
    return belongs;
}

// Opens file_ and fills values_. On false the caller must call closeDb() and clear values_, as
// both may be half done; code then decides in open() whether the file is moved aside.
bool PrefStore::tryLoad(std::string& error, int& code) {
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        code = rc;
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }
    // From here on codes may be extended ones, which is why isDamage() masks them. The connection
    // is opened without its own mutex and relies on dbMutex_ once the writer thread runs.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Takes the code from the connection's last error, so it must be called before any further
    // SQLite call replaces that.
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
            // The step itself succeeded and returned a row describing the damage, so the
            // connection holds no error code and one is set by hand.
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
    // Folds are the store's own (see checkpoint()), none behind its back.
    if (!exec(db_, "PRAGMA journal_mode=WAL", error) || !exec(db_, "PRAGMA synchronous=FULL", error) ||
        !exec(db_, "PRAGMA wal_autocheckpoint=0", error) ||
        !exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
              "WITHOUT ROWID",
              error) ||
        !exec(db_,
              "CREATE TABLE IF NOT EXISTS store_meta(id INTEGER PRIMARY KEY CHECK (id = 1), "
              "log_epoch INTEGER NOT NULL, file_epoch INTEGER NOT NULL, commits INTEGER NOT NULL)",
              error))
        return fail(error);
    Statement select(db_, "SELECT key, kind, value FROM prefs");
    if (!select.ok()) return fail(sqlite3_errmsg(db_));
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(select.get(), 0);
        // The length comes from SQLite and not from a terminator. It is asked after the text was
        // fetched, since fetching can convert the column and change its size.
        std::string key(k ? reinterpret_cast<const char*>(k) : "",
                        static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
        int kind = sqlite3_column_int(select.get(), 1);
        switch (kind) {
            case static_cast<int>(Kind::Text): {
                const unsigned char* t = sqlite3_column_text(select.get(), 2);
                int n = sqlite3_column_bytes(select.get(), 2);
                // Built with an explicit length, so a text value may hold NUL bytes, unlike a key.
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
                Log::error(kPrefStoreTag, file_.string() + ": key \"" + key + "\" has unknown kind " +
                                              std::to_string(kind) + "; ignored");
        }
    }
    // The loop ends on an error as well as on the last row. Without this test a read that broke
    // off would pass for a complete, smaller store.
    if (step != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    return true;
}

void PrefStore::closeDb() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Renames the file and its side files to one free name, keeping them a matching set. Returns false
// only when the main file cannot be moved, and then nothing has been touched; a side file that
// stays behind is logged and the result is still true. then is added to the end of the log
// message.
bool PrefStore::moveAside(const std::string& reason, const std::string& then) {
    DateTime now = WallClock::current();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    // A name also counts as taken when only a side file bears it, since a rename could replace
    // that file, and a foreign log would then lie beside the moved database.
    auto taken = [](const fs::path& t) {
        std::error_code ec;
        if (fs::exists(t, ec)) return true;
        for (const char* side : kSideFiles)
            if (fs::exists(withSuffix(t, side), ec)) return true;
        return false;
    };
    fs::path target = file_.string() + ".bad-" + stamp;
    // A second move within the same second gets the ending -2, the next one -3.
    for (int n = 2; taken(target); ++n) target = file_.string() + ".bad-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    // The file first: when it cannot be moved, its side files stay with it.
    if (fs::exists(file_, ec)) {
        fs::rename(file_, target, ec);
        if (ec) {
            Log::error(kPrefStoreTag, "preference store " + file_.string() + " is unusable (" + reason +
                                          ") and could not be moved aside: " + ec.message());
            return false;
        }
    }
    for (const char* side : kSideFiles) {
        const fs::path from = withSuffix(file_, side);
        std::error_code sideEc;
        if (!fs::exists(from, sideEc)) continue;
        fs::rename(from, withSuffix(target, side), sideEc);
        if (sideEc)
            Log::error(kPrefStoreTag, "cannot move " + from.string() + " aside to " +
                                          withSuffix(target, side).string() + ": " + sideEc.message());
    }
    movedAside_ = target;
    Log::error(kPrefStoreTag, "preference store " + file_.string() + " is unusable (" + reason + "); moved aside to " +
                                  target.string() + " with its side files" + then);
    return true;
}

bool PrefStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.count(std::string(key)) != 0;
}

std::optional<PrefStore::Kind> PrefStore::kindOf(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::nullopt;
    // The variant's index is used as the Kind, and commit() writes the same number to the file.
    // Text, int and float must keep places 0, 1 and 2 in Value, or existing files would be read as
    // other types.
    return static_cast<Kind>(it->second.index());
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::string(fallback);
    // Returns a copy, so the caller holds nothing of the table once the lock is gone.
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
    // Types are not converted: after setInt("volume", 1), getFloat("volume", 0.5f) gives 0.5.
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

bool PrefStore::set(std::string_view key, Value value) {
    if (key.find('\0') != std::string_view::npos) {
        std::string shown(key);
        for (auto& c : shown)
            if (c == '\0') c = '?';
        Log::error(kPrefStoreTag, "key \"" + shown + "\" holds a NUL byte (shown as ?); not stored");
        return false;
    }
    std::lock_guard lock(mutex_);
    // Setting the value a key already holds writes nothing: values set every frame
    // cost a write only when they change.
    auto [it, added] = values_.try_emplace(std::string(key), value);
    if (!added) {
        // Values of different types are unequal, so an int 1 over a float 1.0 replaces the entry
        // and its type. A NaN equals nothing, itself included, so setting it marks the key each
        // time.
        if (it->second == value) return true;
        it->second = std::move(value);
    }
    changed_.emplace(key);
    return true;
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
    return set(key, std::string(value));
}
bool PrefStore::setInt(std::string_view key, int value) {
    return set(key, value);
}
bool PrefStore::setFloat(std::string_view key, float value) {
    return set(key, value);
}

void PrefStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // A key that was not in the table leaves no mark, so deleting it again causes no write.
    if (values_.erase(std::string(key))) changed_.emplace(key);
}

void PrefStore::deleteAll() {
    std::lock_guard lock(mutex_);
    // The keys are marked before the table is cleared, as the marks are all that later tells
    // takeChanges() what to delete.
    for (const auto& [key, value] : values_) changed_.insert(key);
    values_.clear();
}

bool PrefStore::hasChanges() const {
    {
        std::lock_guard lock(mutex_);
        if (!changed_.empty()) return true;
    }
    std::lock_guard queue(queueMutex_);
    return !pending_.empty() || writing_;
}

size_t PrefStore::size() const {
    std::lock_guard lock(mutex_);
    return values_.size();
}

// Reads the values now and not when they were set: a key set ten times since the last call gives
// one entry with the tenth value. A marked key missing from the table becomes an empty entry,
// which commit() turns into a DELETE.
PrefStore::Batch PrefStore::takeChanges() {
    std::lock_guard lock(mutex_);
    Batch batch;
    for (const auto& key : changed_) {
        auto found = values_.find(key);
        batch.emplace(key, found == values_.end() ? std::nullopt : std::optional<Value>(found->second));
    }
    changed_.clear();
    return batch;
}

bool PrefStore::flush() {
    Batch batch = takeChanges();
    std::lock_guard db(dbMutex_);
    {
        // Queued batches are older than the changes just taken.
        std::lock_guard queue(queueMutex_);
        // try_emplace keeps an entry the batch already has: with volume 3 queued and volume 5 just
        // taken, 5 is written and 3 dropped.
        for (auto& [key, value] : pending_) batch.try_emplace(key, std::move(value));
        pending_.clear();
    }
    if (batch.empty() || !db_) return true;  // memory only: nothing to write
    if (commit(batch)) return true;
    std::lock_guard queue(queueMutex_);
    // While the commit ran, flushInBackground() may have queued newer values, as it does not need
    // dbMutex_. Those win over the failed batch.
    for (auto& [key, value] : batch) pending_.try_emplace(key, std::move(value));
    return false;
}

void PrefStore::flushInBackground() {
    Batch batch = takeChanges();
    // The marks are gone even in a store without a file, so they do not pile up there.
    if (batch.empty() || !db_) return;
    {
        std::lock_guard queue(queueMutex_);
        // Here the batch is the newer side, so it overwrites what is queued, the reverse of the
        // try_emplace used after a failure. Only queueMutex_ is held, so a commit in progress does
        // not hold up the frame.
        for (auto& [key, value] : batch) pending_.insert_or_assign(key, std::move(value));
        if (!writer_.joinable() && !stop_) writer_ = std::thread([this] { writerLoop(); });
    }
    wake_.notify_one();
}

void PrefStore::writerLoop() {
    std::unique_lock queue(queueMutex_);
    for (;;) {
        wake_.wait(queue, [&] { return stop_ || !pending_.empty(); });
        // Leaves pending_ as it is; close() writes it with flush() after the join.
        if (stop_) return;
        // Keeping queueMutex_ while waiting for dbMutex_ would deadlock with flush(), which takes
        // them in the other order.
        queue.unlock();
        bool ok = true;
        {
            // The batch is taken under the database lock, so a flush() on another
            // thread cannot write newer values that this batch would then overwrite.
            std::lock_guard db(dbMutex_);
            Batch batch;
            {
                std::lock_guard q(queueMutex_);
                batch.swap(pending_);
                // Set under the same lock as the swap, so hasChanges() finds the batch either
                // queued or being written. The batch can be empty when a flush() emptied the queue
                // first.
                writing_ = !batch.empty();
            }
            if (!batch.empty()) {
                ok = commit(batch);
                std::lock_guard q(queueMutex_);
                if (!ok)
                    for (auto& [key, value] : batch) pending_.try_emplace(key, std::move(value));
                writing_ = false;
            }
        }
        // The pause after a failure gives the mutex up while it waits, so frames can go on
        // queueing. New changes do not shorten it, only stop_ does.
        queue.lock();
        // A failing disk is tried again a second later, not as fast as frames come.
        if (!ok) wake_.wait_for(queue, kRetryAfterFailure, [&] { return stop_; });
    }
}

void PrefStore::stopWriter() {
    {
        std::lock_guard queue(queueMutex_);
        // Set under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep. It is never cleared, which also keeps flushInBackground() from starting
        // another thread.
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void PrefStore::close() {
    // The writer is joined first, so no batch is under way when the last flush runs. flush() locks
    // dbMutex_ itself, so the lock here is taken only after it.
    stopWriter();
    if (!db_) return;
    flush();
    std::lock_guard db(dbMutex_);
    checkpoint();
    closeDb();  // the last connection's close removes the emptied log
}

// Writes the batch as one transaction: all of its keys reach the log or none does. It leaves the
// batch alone, so on false the caller can put it back in pending_.
bool PrefStore::commit(const Batch& batch) {
    const auto now = options_.now();
    std::string error;
    if (!exec(db_, "BEGIN IMMEDIATE", error)) {
        writeErrors_.failed(file_.string() + ": writing " + std::to_string(batch.size()) +
                                " changed keys failed (cannot start: " + error +
                                "); they stay in memory and are tried again",
                            now);
        return false;
    }
    bool ok;
    {
        Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        // Every commit repeats the epoch, so the log always holds the page that names it.
        Statement meta(db_,
                       "INSERT INTO store_meta(id, log_epoch, file_epoch, commits) VALUES(1, ?1, ?2, 1) "
                       "ON CONFLICT(id) DO UPDATE SET log_epoch = ?1, file_epoch = ?2, commits = commits + 1");
        ok = upsert.ok() && remove.ok() && meta.ok();
        for (auto it = batch.begin(); ok && it != batch.end(); ++it) {
            const auto& [key, value] = *it;
            sqlite3_stmt* s = value ? upsert.get() : remove.get();
            // A statement that was stepped must be reset before it takes new bindings.
            // SQLITE_STATIC then lets SQLite use the batch's own text without a copy, which holds
            // because the batch outlives the statements.
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value) {
                sqlite3_bind_int(s, 2, static_cast<int>(value->index()));
                if (auto* t = std::get_if<std::string>(&*value))
                    sqlite3_bind_text(s, 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
                else if (auto* i = std::get_if<int>(&*value))
                    sqlite3_bind_int(s, 3, *i);
                else
                    sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(*value)));
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
        if (ok) {
            sqlite3_bind_int64(meta.get(), 1, epoch_);
            sqlite3_bind_int64(meta.get(), 2, fileEpoch_);
            ok = sqlite3_step(meta.get()) == SQLITE_DONE;
        }
        // Read before the statements are finalized and before ROLLBACK runs, either of which could
        // replace the message.
        if (!ok) error = sqlite3_errmsg(db_);
    }
    if (ok && !exec(db_, "COMMIT", error)) ok = false;
    if (!ok) {
        std::string ignored;
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        exec(db_, "ROLLBACK", ignored);
        writeErrors_.failed(file_.string() + ": writing " + std::to_string(batch.size()) + " changed keys failed (" +
                                error + "); they stay in memory and are tried again",
                            now);
        return false;
    }
    writeErrors_.succeeded(file_.string() + ": writing works again", now);
    // The batch is already durable in the log, so a failed fold does not change the result. With
    // the default 30 seconds, a commit 25 seconds after the last fold leaves the log alone and one
    // after 31 folds it.
    if (now - lastCheckpoint_ >= options_.checkpointEvery) checkpoint();
    return true;
}

// Folds the log into the file under a new epoch: the file's header and the log's
// first commit name it, so a log can later be matched with its file. A fold killed
// half-way leaves the file with either the old epoch or the new one; the log names
// both.
bool PrefStore::checkpoint() {
    const auto now = options_.now();
    // Noted before the attempt, so a failing fold is tried again after the interval and not with
    // every commit.
    lastCheckpoint_ = now;
    const uint32_t next = newEpoch(epoch_);
    std::string error;
    // user_version is a signed 32-bit number, hence the cast: epoch 4294967295 is written as -1,
    // and readHeader() reads the same four bytes back as 4294967295. store_meta keeps the unsigned
    // value.
    const std::string stamp = "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(static_cast<int32_t>(next)) +
                              "; INSERT INTO store_meta(id, log_epoch, file_epoch, commits) VALUES(1, " +
                              std::to_string(next) + ", " + std::to_string(fileEpoch_) +
                              ", 1) ON CONFLICT(id) DO UPDATE SET log_epoch = excluded.log_epoch, "
                              "file_epoch = excluded.file_epoch, commits = commits + 1; COMMIT";
    if (!exec(db_, stamp.c_str(), error)) {
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        foldErrors_.failed(file_.string() + ": cannot fold the write-ahead log into the file (" + error + ")", now);
        return false;
    }
    // The stamp is committed, so the log bears the new epoch even when the fold below fails.
    // fileEpoch_ follows only after a full fold, and until then commits name both epochs.
    epoch_ = next;
    // TRUNCATE copies the whole log into the file and then cuts the log to zero length.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        foldErrors_.failed(
            file_.string() + ": cannot fold the write-ahead log into the file (" + sqlite3_errmsg(db_) + ")", now);
        return false;
    }
    fileEpoch_ = next;
    foldErrors_.succeeded(file_.string() + ": folding the write-ahead log works again", now);
    return true;
}

}  // namespace eng
