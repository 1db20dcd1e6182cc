#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WallClock.h"
#include "engine/prefs/PrefFlushModule.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using eng::PrefStore;

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        dir_ = eng::Paths::dataDir() / ("prefs-" + std::to_string(n++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<fs::path> movedFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".bad-") != std::string::npos) out.push_back(e.path());
        return out;
    }

    // Forks; fd becomes the write end of a pipe in the child and the read end here.
    static pid_t forkWithPipe(int& fd) {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        pid_t child = fork();
        close(fds[child == 0 ? 0 : 1]);
        fd = fds[child == 0 ? 1 : 0];
        return child;
    }

    static std::string slurp(const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    // The store's rows read straight from a copy of the file alone: what a backup of
    // that one file would hold.
    std::map<std::string, std::string> fileAlone() const {
        fs::path copy = dir_ / "alone" / "copy.db";
        fs::remove_all(copy.parent_path());
        fs::create_directories(copy.parent_path());
        fs::copy_file(file_, copy);
        std::map<std::string, std::string> rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM prefs", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(db);
        fs::remove_all(copy.parent_path());
        return rows;
    }

    // A key's stored text as another reader of the database sees it now.
    std::optional<std::string> stored(const std::string& key) const {
        std::optional<std::string> out;
        sqlite3* db = nullptr;
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefStoreTest, TypedEntriesShareOneNamespace) {
    PrefStore s(file_);
    s.setString("name", "Ally");
    s.setInt("cash", 1000);
    s.setFloat("speed", 3.7f);
    EXPECT_TRUE(s.hasKey("name"));
    EXPECT_FALSE(s.hasKey("missing"));
    EXPECT_EQ(s.getString("name"), "Ally");
    EXPECT_EQ(s.getInt("cash"), 1000);
    EXPECT_EQ(s.getFloat("speed"), 3.7f);
    // An entry of another type reads as the default.
    EXPECT_EQ(s.getInt("name", -1), -1);
    EXPECT_EQ(s.getString("cash", "none"), "none");
    EXPECT_EQ(s.getFloat("cash", 2.5f), 2.5f);
    // A set replaces the type as well as the value.
    s.setString("cash", "lots");
    EXPECT_EQ(s.getInt("cash", 7), 7);
    EXPECT_EQ(s.kindOf("cash"), PrefStore::Kind::Text);
    s.setString("empty", "");
    EXPECT_TRUE(s.hasKey("empty"));
    s.deleteKey("name");
    s.deleteKey("never-there");
    EXPECT_FALSE(s.hasKey("name"));
    EXPECT_EQ(s.getString("name", "gone"), "gone");
}

TEST_F(PrefStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    {
        PrefStore s(file_);
        ASSERT_TRUE(s.persistent());
        s.setString("text", "line one\nline \"two\" 'quoted'; DROP TABLE prefs;");
        s.setInt("int", -42);
        s.setFloat("float", 1.99f);
        s.setString("doomed", "x");
        ASSERT_TRUE(s.flush());
        EXPECT_FALSE(s.hasChanges());
        s.deleteKey("doomed");
        s.setInt("int", 43);
        // No explicit flush: closing flushes.
    }
    PrefStore again(file_);
    EXPECT_EQ(again.getString("text"), "line one\nline \"two\" 'quoted'; DROP TABLE prefs;");
    EXPECT_EQ(again.getInt("int"), 43);
    EXPECT_EQ(again.getFloat("float"), 1.99f);
    EXPECT_EQ(again.kindOf("float"), PrefStore::Kind::Float);
    EXPECT_FALSE(again.hasKey("doomed"));
    EXPECT_EQ(again.size(), 3u);
    EXPECT_TRUE(movedFiles().empty());
}

TEST_F(PrefStoreTest, DeleteAllIsWrittenToo) {
    {
        PrefStore s(file_);
        s.setInt("a", 1);
        s.setInt("b", 2);
        s.flush();
        s.deleteAll();
        s.setInt("c", 3);
    }
    PrefStore again(file_);
    EXPECT_FALSE(again.hasKey("a"));
    EXPECT_FALSE(again.hasKey("b"));
    EXPECT_EQ(again.getInt("c"), 3);
}

// A file that is no database, and a database whose pages were overwritten, are both
// moved aside whole; the store starts empty, logs the file, and keeps working.
TEST_F(PrefStoreTest, UnreadableFileIsMovedAsideAndTheGameStartsFresh) {
    auto clock = std::make_shared<eng::ManualWallClock>(eng::DateTime{2026, 3, 4, 5, 6, 7});
    eng::WallClock::install(clock);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { std::ofstream(f) << "this is not a database, just some text\n"; }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 PrefStore s(f);
                 for (int i = 0; i < 2000; ++i) s.setString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(4096 * 3);
             std::string junk(4096 * 4, '\x5a');
             io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"foreign schema",
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.damage(file_);
        // A side file of the bad file goes aside with it, byte for byte, instead of
        // being applied or deleted.
        std::ofstream(fs::path(file_.string() + "-journal"), std::ios::binary) << "stale journal";
        const std::string original = slurp(file_);
        eng::LogCapture log;
        {
            PrefStore s(file_);
            ASSERT_TRUE(s.movedAside());
            EXPECT_TRUE(s.persistent());
            EXPECT_EQ(s.size(), 0u);
            EXPECT_TRUE(log.contains(file_.string()));
            EXPECT_TRUE(log.contains("moved aside"));
            EXPECT_NE(s.movedAside()->filename().string().find("prefs.db.bad-20260304-050607"), std::string::npos);
            // Nothing lost: the bad file is kept byte for byte.
            EXPECT_EQ(slurp(*s.movedAside()), original);
            EXPECT_EQ(slurp(s.movedAside()->string() + "-journal"), "stale journal");
            EXPECT_FALSE(fs::exists(file_.string() + "-journal"));
            s.setInt("cash", 5);
        }
        PrefStore again(file_);
        EXPECT_FALSE(again.movedAside());
        EXPECT_EQ(again.getInt("cash"), 5);
    }
    eng::WallClock::install(nullptr);
}

TEST_F(PrefStoreTest, AStoreThatCannotBeOpenedRunsInMemoryWithAClearError) {
    eng::LogCapture log;
    fs::path inside = dir_ / "plain-file";
    std::ofstream(inside) << "x";
    PrefStore s(inside / "prefs.db");  // parent is a file: cannot be created
    EXPECT_FALSE(s.persistent());
    EXPECT_TRUE(log.contains("memory only"));
    s.setInt("a", 1);
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_TRUE(s.flush());
}

// A child process writes and flushes keys one by one and reports each flushed key
// through a pipe; it is killed mid-run. Every reported key must be there afterwards,
// also when the log is folded into the file after every commit, so that the kill
// often lands inside a fold.
TEST_F(PrefStoreTest, KilledWriterLosesNoFlushedKey) {
    for (auto every : {PrefStore::Options{}.checkpointEvery, PrefStore::Options::Clock::duration::zero()}) {
        SCOPED_TRACE(every.count());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        int fd = -1;
        pid_t child = forkWithPipe(fd);
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefStore s(file_, {.checkpointEvery = every});
            for (int i = 0;; ++i) {
                s.setInt("k" + std::to_string(i), i * 7);
                s.setString("t" + std::to_string(i), "value " + std::to_string(i));
                if (!s.flush()) _exit(2);
                if (write(fd, &i, sizeof i) != sizeof i) _exit(3);
            }
        }
        int last = -1, got = 0;
        while (last < 40 && read(fd, &got, sizeof got) == sizeof got) last = got;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read(fd, &got, sizeof got) == sizeof got) last = got;  // reported before the kill landed
        close(fd);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_GE(last, 40);

        PrefStore after(file_);
        EXPECT_FALSE(after.movedAside());
        for (int i = 0; i <= last; ++i) {
            EXPECT_EQ(after.getInt("k" + std::to_string(i), -1), i * 7) << i;
            EXPECT_EQ(after.getString("t" + std::to_string(i)), "value " + std::to_string(i)) << i;
        }
    }
}

// After a close the file alone is the profile: no log is left beside it, and a copy
// of the one file holds every key, those handed to the writer thread included.
TEST_F(PrefStoreTest, AfterCloseTheFileAloneHoldsTheProfile) {
    {
        PrefStore s(file_);
        s.setString("name", "Ally");
        s.setInt("cash", 1000);
        ASSERT_TRUE(s.flush());
        s.setInt("cash", 1200);
        s.setFloat("speed", 2.5f);
        s.flushInBackground();
        s.setInt("lives", 3);  // marked only: close writes it
    }
    EXPECT_FALSE(fs::exists(file_.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file_.string() + "-journal"));
    const std::map<std::string, std::string> want{{"name", "Ally"}, {"cash", "1200"}, {"speed", "2.5"}, {"lives", "3"}};
    EXPECT_EQ(fileAlone(), want);

    // The one file copied to a folder of its own opens as the same profile.
    const fs::path elsewhere = dir_ / "restored" / "prefs.db";
    fs::create_directories(elsewhere.parent_path());
    fs::copy_file(file_, elsewhere);
    PrefStore restored(elsewhere);
    EXPECT_TRUE(restored.persistent());
    EXPECT_EQ(restored.size(), 4u);
    EXPECT_EQ(restored.getString("name"), "Ally");
    EXPECT_EQ(restored.getInt("cash"), 1200);
    EXPECT_EQ(restored.getFloat("speed"), 2.5f);
    EXPECT_EQ(restored.getInt("lives"), 3);
    EXPECT_FALSE(restored.movedAside().has_value());
}

// In play the log is folded into the file now and then, not at every commit.
TEST_F(PrefStoreTest, TheLogIsFoldedIntoTheFileNowAndThen) {
    auto now = std::make_shared<PrefStore::Options::Clock::time_point>();
    PrefStore s(file_, {.checkpointEvery = std::chrono::seconds(30), .now = [now] { return *now; }});
    s.setInt("early", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(fileAlone().count("early"), 0u);  // in the log only
    *now += std::chrono::seconds(31);
    s.setInt("late", 2);
    s.flushInBackground();
    s.flush();  // waits for the writer
    const std::map<std::string, std::string> want{{"early", "1"}, {"late", "2"}};
    EXPECT_EQ(fileAlone(), want);
    EXPECT_TRUE(s.persistent());
}

// Batches handed to the writer reach the file in the order they were taken, also
// when a waited flush on this thread overtakes the writer: a batch taken earlier
// never lands after it.
TEST_F(PrefStoreTest, BackgroundAndWaitedWritesKeepTheirOrder) {
    {
        PrefStore s(file_);
        for (int round = 0; round < 200; ++round) {
            s.setInt("n", round);
            if (round % 2 == 0)
                s.setInt("d", round);
            else
                s.deleteKey("d");
            s.flushInBackground();
            if (round % 10 == 9) {
                s.setInt("n", -1);
                ASSERT_TRUE(s.flush());
                EXPECT_FALSE(s.hasChanges());
                EXPECT_EQ(stored("n"), "-1") << round;
                EXPECT_EQ(stored("d"), std::nullopt) << round;
            }
        }
        s.setInt("n", 500);
        s.flushInBackground();
    }
    PrefStore again(file_);
    EXPECT_EQ(again.getInt("n"), 500);
    EXPECT_FALSE(again.hasKey("d"));
}

// A log or journal beside the file that is not the file's own is never applied nor
// deleted: file and side file go aside together, untouched, and the store carries on
// from the file alone. The logs here are real ones, copied from a store while it is
// open (a log with commits in it, as a crash leaves one).
TEST_F(PrefStoreTest, SideFilesThatAreNotTheFilesOwnAreMovedAsideWithIt) {
    auto clock = std::make_shared<eng::ManualWallClock>(eng::DateTime{2026, 3, 4, 5, 6, 7});
    eng::WallClock::install(clock);
    const fs::path wal = file_.string() + "-wal";
    // The open log of a store at `file`, after `key` was written to it.
    auto liveLog = [](const fs::path& file, const char* key) {
        PrefStore s(file);
        s.setString(key, "from the log");
        EXPECT_TRUE(s.flush());
        return slurp(file.string() + "-wal");
    };
    auto writeFile = [](const fs::path& f, const std::string& bytes) {
        std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Case {
        const char* name;
        const char* side;  // the side file that does not belong
        bool fileKept;     // the store carries on with the file's keys
        std::function<void(const fs::path& file, const fs::path& other)> arrange;
    };
    const Case cases[] = {
        {"the log of another store", "-wal", true,
         [&](const fs::path& f, const fs::path& other) { writeFile(f.string() + "-wal", liveLog(other, "other")); }},
        {"a newer log beside an older copy of the file", "-wal", true,
         [&](const fs::path& f, const fs::path&) {
             const std::string older = slurp(f);
             const std::string newer = liveLog(f, "other");
             writeFile(f, older);
             writeFile(f.string() + "-wal", newer);
         }},
        {"a rollback journal", "-journal", true,
         [&](const fs::path& f, const fs::path&) { writeFile(f.string() + "-journal", "not this store's journal"); }},
        {"a log with no file", "-wal", false,
         [&](const fs::path& f, const fs::path& other) {
             const std::string log = liveLog(other, "other");
             fs::remove(f);
             writeFile(f.string() + "-wal", log);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "other");
        {
            PrefStore s(file_);
            s.setInt("mine", 1);
        }
        c.arrange(file_, dir_ / "other" / "prefs.db");
        const bool hadFile = fs::exists(file_);
        const std::string fileBytes = hadFile ? slurp(file_) : "";
        const std::string sideBytes = slurp(file_.string() + c.side);
        eng::LogCapture log;
        PrefStore s(file_);
        ASSERT_TRUE(s.movedAside());
        EXPECT_TRUE(log.contains("moved aside"));
        EXPECT_EQ(slurp(s.movedAside()->string() + c.side), sideBytes);
        if (hadFile) {
            EXPECT_EQ(slurp(*s.movedAside()), fileBytes);
        }
        EXPECT_FALSE(s.hasKey("other"));
        EXPECT_EQ(s.hasKey("mine"), c.fileKept);
        EXPECT_TRUE(s.persistent());
        s.close();
        EXPECT_FALSE(fs::exists(file_.string() + c.side));
    }
    eng::WallClock::install(nullptr);
}

// A full disk (here a file-size limit of one byte) fails every write; over five
// minutes of failing flushes the error is logged five times, once a minute, and once
// the disk has room the held changes are written and that is said once.
TEST_F(PrefStoreTest, AFullDiskIsReportedOnceAMinute) {
    int fd = -1;
    pid_t child = forkWithPipe(fd);
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto now = std::make_shared<PrefStore::Options::Clock::time_point>();
        int report[4] = {-1, -1, -1, -1};
        {
            eng::LogCapture log;
            PrefStore s(file_, {.now = [now] { return *now; }});
            signal(SIGXFSZ, SIG_IGN);
            rlimit saved{};
            getrlimit(RLIMIT_FSIZE, &saved);
            rlimit tight = saved;
            tight.rlim_cur = 1;
            setrlimit(RLIMIT_FSIZE, &tight);
            int failures = 0;
            for (int second = 0; second < 300; ++second) {
                s.setInt("coins", second);
                failures += !s.flush();
                *now += std::chrono::seconds(1);
            }
            setrlimit(RLIMIT_FSIZE, &saved);
            report[0] = failures;
            report[1] = static_cast<int>(log.count("failed"));
            report[2] = s.flush() ? 1 : 0;
            report[3] = static_cast<int>(log.count("writing works again"));
        }
        PrefStore again(file_);
        int out[5] = {report[0], report[1], report[2], report[3], again.getInt("coins", -1)};
        _exit(write(fd, out, sizeof out) == sizeof out ? 0 : 3);
    }
    int got[5] = {};
    const bool read5 = read(fd, got, sizeof got) == sizeof got;
    close(fd);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(read5);
    EXPECT_EQ(got[0], 300);  // every flush under the limit failed
    EXPECT_EQ(got[1], 5);    // logged at 0, 60, 120, 180 and 240 s
    EXPECT_EQ(got[2], 1);    // written once there is room
    EXPECT_EQ(got[3], 1);
    EXPECT_EQ(got[4], 299);
}

TEST_F(PrefStoreTest, AKeyWithANulByteIsRefusedAtTheWrite) {
    eng::LogCapture log;
    PrefStore s(file_);
    const std::string nulKey("coins\0x", 7);
    EXPECT_FALSE(s.setInt(nulKey, 5));
    EXPECT_FALSE(s.setString(nulKey, "v"));
    EXPECT_FALSE(s.setFloat(nulKey, 1.0f));
    EXPECT_FALSE(s.hasKey("coins"));
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(log.count("\"coins?x\" holds a NUL byte"), 3u);
    // A NUL inside a value is kept whole.
    const std::string nulValue("a\0b", 3);
    EXPECT_TRUE(s.setString("blob", nulValue));
    s.close();
    PrefStore again(file_);
    EXPECT_EQ(again.getString("blob"), nulValue);
}

TEST_F(PrefStoreTest, GlobalStoreResetsForTestsAndFlushesOnDemand) {
    PrefStore::resetGlobal(file_);
    PrefStore::global().setInt("g", 9);
    EXPECT_TRUE(PrefStore::global().hasChanges());
    EXPECT_TRUE(PrefStore::flushGlobal());
    EXPECT_FALSE(PrefStore::global().hasChanges());
    PrefStore::resetGlobal(file_);
    EXPECT_EQ(PrefStore::global().getInt("g"), 9);
    PrefStore::resetGlobal(dir_ / "other.db");
    EXPECT_FALSE(PrefStore::global().hasKey("g"));

    // In the game the frame's end hands what the frame changed to the writer, and
    // the engine's end waits for it.
    PrefStore::resetGlobal(file_);
    {
        eng::Engine engine;
        engine.AddModule(std::make_unique<eng::PrefFlushModule>());
        PrefStore::global().setInt("frame", 1);
        engine.Step(1);
    }
    EXPECT_FALSE(PrefStore::global().hasChanges());
    EXPECT_EQ(stored("frame"), "1");
    PrefStore::resetGlobal();
}

}  // namespace
