#pragma once
// The engine's preference store: typed text, integer and float entries under text
// keys in one namespace, kept in memory and written to one SQLite database file.
//
// Writes are cheap: they change the in-memory table and mark the key. Two ways out:
// - flush() writes every marked key in one transaction on the calling thread and
//   returns once it is on disk (WAL journal, synchronous=FULL); exit and tests use it.
// - flushInBackground() takes a copy of the marked entries and hands it to the
//   store's writer thread; the engine calls it at the end of every frame that
//   changed something, so no frame waits for the disk. A crash loses what the
//   writer had not committed yet (the last frame or two), never older data.
//
// The file alone is the profile: the write-ahead log is folded back into it now and
// then during play and at close, and closing removes it. Each fold stamps the file
// with a new epoch that the log's later commits repeat, so on opening a log (or a
// rollback journal, which this store never writes) that does not belong to the file
// is recognised: the file and its side files are moved aside together, untouched,
// and the store carries on from the file alone.
//
// A database that cannot be opened or read is moved aside (with its side files)
// under a dated name, the error is logged and the store starts empty: nothing is
// silently overwritten. Write errors are logged once and then at most once a minute
// while they last; the changes stay in memory and are written again.
// Main thread only in the game; the locks keep the writer thread and stray callers
// from tearing it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/LogThrottle.h"

struct sqlite3;

namespace eng {

struct PrefStoreOptions {
    using Clock = std::chrono::steady_clock;
    // How often the write-ahead log is folded into the file while the store is
    // written; zero folds after every commit.
    Clock::duration checkpointEvery = std::chrono::seconds(30);
    // Time source of the fold interval and the error back-off; tests step it.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
};

class PrefStore {
public:
    enum class Kind : int { Text = 0, Int = 1, Float = 2 };
    using Options = PrefStoreOptions;

    // Opens (or recovers) the database at file. An empty path gives a store that
    // lives in memory only.
    explicit PrefStore(std::filesystem::path file, Options options = {});
    ~PrefStore();  // close()
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The process-wide store: Paths::dataDir()/"prefs.db" (memory only when there is
    // no data folder), opened on first use and closed at exit.
    static PrefStore& global();
    static constexpr const char* kFileName = "prefs.db";
    // For tests: closes the global store; the next global() opens the given file (or
    // the data folder's default when none is given) afresh.
    static void resetGlobal(std::optional<std::filesystem::path> file = std::nullopt);
    // Flushes the global store when it is open and has changes. Returns false when a
    // write failed (the changes stay marked).
    static bool flushGlobal();
    // The engine's end-of-frame hook: hands the global store's changes to its writer.
    static void flushGlobalInBackground();

    bool hasKey(std::string_view key) const;
    std::optional<Kind> kindOf(std::string_view key) const;
    // An entry stored under another type reads as the default.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;

    // False, with an error naming the key, for a key holding a NUL byte: the file
    // could not give it back whole. Nothing is stored then.
    bool setString(std::string_view key, std::string_view value);
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every change not yet on disk in one transaction and waits for it. True
    // when nothing was pending or the write succeeded; on failure the error is
    // logged (see above) and the changes stay pending.
    bool flush();
    // Hands the changes to the writer thread and returns at once.
    void flushInBackground();
    // Flushes, folds the log into the file and closes it; the store then lives in
    // memory only. Safe to call more than once.
    void close();
    // True while a change is not yet on disk (marked, queued or being written).
    bool hasChanges() const;
    size_t size() const;

    const std::filesystem::path& file() const { return file_; }
    // False when the store runs in memory only (no file, the file could not be
    // opened and could not be moved aside either, or it was closed).
    bool persistent() const { return db_ != nullptr; }
    // Where a bad database file (or a file with a log that is not its own) was
    // moved, when it was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    using Value = std::variant<std::string, int, float>;
    // Key to its value, or to nothing for a deleted key.
    using Batch = std::map<std::string, std::optional<Value>>;

    void open();
    bool tryLoad(std::string& error, int& code);
    bool sideFilesBelong(std::string& why);
    void closeDb();
    bool moveAside(const std::string& reason, const std::string& then);
    bool set(std::string_view key, Value value);
    Batch takeChanges();
    bool commit(const Batch& batch);
    bool checkpoint();
    void writerLoop();
    void stopWriter();

    std::filesystem::path file_;
    Options options_;
    sqlite3* db_ = nullptr;
    std::optional<std::filesystem::path> movedAside_;

    // values_ and changed_: what the game sees and what it changed since the last hand-off.
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> changed_;

    // Held for every use of db_ and while a batch is taken and written, so batches
    // reach the file in the order they were taken. Taken before queueMutex_.
    std::mutex dbMutex_;
    uint32_t epoch_ = 0;      // the log's epoch, repeated by each commit
    uint32_t fileEpoch_ = 0;  // the epoch in the file itself, as of the last full fold
    PrefStoreOptions::Clock::time_point lastCheckpoint_{};
    LogThrottle writeErrors_{"Prefs"};
    LogThrottle foldErrors_{"Prefs"};

    // Batches handed to the writer and not yet taken by it.
    mutable std::mutex queueMutex_;
    std::condition_variable wake_;
    Batch pending_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread writer_;
};

}  // namespace eng
