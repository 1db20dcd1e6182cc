/*
 * Tests the built game from outside, as a child process with its own command line. RunGame starts
 * the binary, gathers what it prints and returns its exit code, and the tests judge it by these
 * and by the files it leaves behind. The fixture gives each test an empty directory to use as, or
 * to hold, the game's data directory, and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the pipe cannot be made and nothing was run.
    int code = -1;
    std::string output;  // stdout and stderr
};

// Runs the game with args, its output caught.
Outcome RunGame(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        // SDL's dummy drivers let the game run without a display or sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv{const_cast<char*>(TD_GAME_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TD_GAME_BINARY, argv.data());
        // Reached only when execv fails. _exit ends the forked copy of the test program without
        // running its exit handlers or flushing its buffers a second time; 127 is the shell's code
        // for a command that could not be run.
        _exit(127);
    }
    // While the parent keeps its write end open, read would never report the end of the output.
    close(fds[1]);
    Outcome out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained, because a child writing more than the pipe holds
    // would block and never exit.
    waitpid(child, &status, 0);
    // A child ended by a signal is reported the way a shell does it: signal 11 gives 139.
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return out;
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart; the removal below
        // clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("td-app-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// A frame count past what an int holds used to wrap (2147483649 ran one frame).
TEST_F(AppTest, AFrameCountOutOfRangeIsRefused) {
    // The first two lie just past the largest int, the third past 64 bits as well; the rest are a
    // sign, a space, a trailing letter and no text at all.
    for (const char* bad : {"2147483648", "2147483649", "99999999999999999999", "-1", "+5", " 5", "5x", ""}) {
        SCOPED_TRACE(bad);
        Outcome out = RunGame({"--headless", "--frames", bad, "--data-dir", dir_.string()});
        EXPECT_EQ(out.code, 2);
        EXPECT_NE(
            out.output.find("--frames wants a whole number from 0 to 2147483647, not \"" + std::string(bad) + "\""),
            std::string::npos)
            << out.output;
        EXPECT_EQ(out.output.find("ran "), std::string::npos);
    }
}

// After a clean exit the one file prefs.db holds the whole profile: a copy of it
// alone, as a backup would take it, reads back every key the game stored.
TEST_F(AppTest, ACleanExitLeavesTheWholeProfileInPrefsDbAlone) {
    const fs::path data = dir_ / "data";
    Outcome out =
        RunGame({"--headless", "--frames", "120", "--data-dir", data.string(), "--assets", TD_BUILD_ASSET_ROOT});
    ASSERT_EQ(out.code, 0) << out.output;
    EXPECT_TRUE(fs::exists(data / "prefs.db"));
    // A write-ahead log or journal still present could hold changes that a copy of prefs.db alone
    // would lack.
    EXPECT_FALSE(fs::exists(data / "prefs.db-wal"));
    EXPECT_FALSE(fs::exists(data / "prefs.db-journal"));

    fs::create_directories(dir_ / "backup");
    fs::copy_file(data / "prefs.db", dir_ / "backup" / "prefs.db");
    size_t rows = 0;
    {
        sqlite3* db = nullptr;
        // Opened read-only, so the check itself cannot alter the copy.
        ASSERT_EQ(sqlite3_open_v2((dir_ / "backup" / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        rows = static_cast<size_t>(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // The profile the run made: its first-start keys.
    EXPECT_GE(rows, 1u);
    eng::PrefStore again(data / "prefs.db");
    // The count from the lone copy must match what the game's own store class reads from the
    // original directory.
    EXPECT_EQ(rows, again.size());
}

}  // namespace
