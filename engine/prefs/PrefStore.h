#pragma once
// The engine's preference store: typed text, integer and float entries under text
// keys in one namespace, kept in memory and written to one SQLite database file.
//
// Writes are cheap: they change the in-memory table and mark the key. flush() writes
// every marked key in one transaction; the engine calls it at the end of every frame
// in which something changed and at exit, so a crash loses at most that frame's
// changes and never older data (WAL journal, synchronous=FULL).
//
// A database that cannot be opened or read is moved aside under a dated name, the
// error is logged and the store starts empty: nothing is silently overwritten.
// Main thread only in the game; the lock only keeps stray callers from tearing it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace eng {

class PrefStore {
public:
    enum class Kind : int { Text = 0, Int = 1, Float = 2 };

    // Opens (or recovers) the database at file. An empty path gives a store that
    // lives in memory only.
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore();  // flushes
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The process-wide store: Paths::dataDir()/"prefs.db", opened on first use and
    // flushed at exit.
    static PrefStore& global();
    static constexpr const char* kFileName = "prefs.db";
    // For tests: flushes and closes the global store; the next global() opens the
    // given file (or the data folder's default when none is given) afresh.
    static void resetGlobal(std::optional<std::filesystem::path> file = std::nullopt);
    // Flushes the global store when it is open and has changes; the engine's
    // after-frame hook. Returns false when a write failed (the changes stay marked).
    static bool flushGlobal();

    bool hasKey(std::string_view key) const;
    std::optional<Kind> kindOf(std::string_view key) const;
    // An entry stored under another type reads as the default.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;

    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every changed key in one transaction. True when nothing was pending or
    // the write succeeded; on failure the error is logged and the keys stay marked.
    bool flush();
    bool hasChanges() const;
    size_t size() const;

    const std::filesystem::path& file() const { return file_; }
    // False when the store runs in memory only (no file, or the file could not be
    // opened and could not be moved aside either).
    bool persistent() const { return db_ != nullptr; }
    // Where a bad database file was moved, when it was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    using Value = std::variant<std::string, int, float>;

    void open();
    bool tryLoad(std::string& error, int& code);
    void closeDb();
    void moveAside(const std::string& reason);
    void mark(std::string_view key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> changed_;
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace eng
