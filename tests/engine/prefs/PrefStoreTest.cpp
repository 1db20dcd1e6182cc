#include <gtest/gtest.h>

#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WallClock.h"
#include "engine/Engine.h"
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
        {"not a database",
         [](const fs::path& f) { std::ofstream(f) << "this is not a database, just some text\n"; }},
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
        std::ifstream before(file_, std::ios::binary);
        std::string original((std::istreambuf_iterator<char>(before)), {});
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
            std::ifstream kept(*s.movedAside(), std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), original);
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
// through a pipe; it is killed mid-run. Every reported key must be there afterwards.
TEST_F(PrefStoreTest, KilledWriterLosesNoFlushedKey) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PrefStore s(file_);
        for (int i = 0;; ++i) {
            s.setInt("k" + std::to_string(i), i * 7);
            s.setString("t" + std::to_string(i), "value " + std::to_string(i));
            if (!s.flush()) _exit(2);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    close(fds[1]);
    int last = -1, got = 0;
    while (last < 40 && read(fds[0], &got, sizeof got) == sizeof got) last = got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &got, sizeof got) == sizeof got) last = got;  // reported before the kill landed
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 40);

    PrefStore after(file_);
    EXPECT_FALSE(after.movedAside());
    for (int i = 0; i <= last; ++i) {
        EXPECT_EQ(after.getInt("k" + std::to_string(i), -1), i * 7) << i;
        EXPECT_EQ(after.getString("t" + std::to_string(i)), "value " + std::to_string(i)) << i;
    }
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

    // In the game the frame's end writes what the frame changed.
    eng::Engine engine;
    engine.AddModule(std::make_unique<eng::PrefFlushModule>());
    PrefStore::global().setInt("frame", 1);
    engine.Step(1);
    EXPECT_FALSE(PrefStore::global().hasChanges());
    PrefStore::resetGlobal();
}

}  // namespace
