#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/LogThrottle.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/WallClock.h"

namespace {

TEST(PathsTest, ConfineRefusesEscapes) {
    const char* bad[] = {"", "/etc/passwd", "../x", "a/../../b", "a//b", "a\\b", "./a", "a/."};
    for (const char* p : bad) EXPECT_THROW(eng::Paths::confine("/root", p), std::invalid_argument) << p;
    EXPECT_EQ(eng::Paths::confine("/root", "Scenes/1/lv_1"), std::filesystem::path("/root/Scenes/1/lv_1"));
}

// Sets an environment variable (or unsets it) for the life of the guard.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// With neither XDG_DATA_HOME nor HOME the data folder comes from the password
// database's home; for a user the database does not know there is none (and no
// folder in /tmp, where anyone could read or replace the profile).
TEST(PathsTest, DataFolderWithoutHomeComesFromThePasswordDatabaseOrNotAtAll) {
    const auto saved = eng::Paths::dataDir();
    {
        EnvGuard xdg("XDG_DATA_HOME", nullptr), home("HOME", nullptr);
        eng::Paths::setDataDir({});
        const passwd* me = getpwuid(getuid());
        ASSERT_TRUE(me);
        const std::filesystem::path dir = std::filesystem::path(me->pw_dir) / ".local" / "share" / "tumbledash";
        std::error_code ec;
        const bool existed = std::filesystem::exists(dir, ec);
        EXPECT_EQ(eng::Paths::dataDir(), dir);
        if (!existed) std::filesystem::remove(dir, ec);

        // A real uid the password database has no entry for (root may take one on).
        if (geteuid() == 0) {
            uid_t unknown = 54321;
            while (getpwuid(unknown)) ++unknown;
            eng::LogCapture log;
            ASSERT_EQ(setresuid(unknown, 0, 0), 0);
            eng::Paths::setDataDir({});
            const auto none = eng::Paths::dataDir();
            ASSERT_EQ(setresuid(0, 0, 0), 0);
            EXPECT_TRUE(none.empty()) << none;
            EXPECT_EQ(log.count("no data folder"), 1u);
        }
    }
    eng::Paths::setDataDir(saved);
}

TEST(PathsTest, ADataFolderThatCannotBeMadeIsReportedOnce) {
    const auto saved = eng::Paths::dataDir();
    const auto blocker = saved / "plain-file";
    std::ofstream(blocker) << "x";
    eng::LogCapture log;
    eng::Paths::setDataDir(blocker / "data");
    for (int i = 0; i < 3; ++i) eng::Paths::dataDir();
    EXPECT_EQ(log.count("cannot make the data folder"), 1u);
    eng::Paths::setDataDir(saved);
    std::filesystem::remove(blocker);
}

TEST(WallClockTest, EpochRoundTripAndCalendar) {
    struct Case {
        eng::DateTime t;
        int64_t epoch;
        int weekday;
    };
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0, 4},
        {{2000, 2, 29, 12, 30, 15}, 951827415, 2},
        {{2026, 12, 27, 23, 59, 59}, 1798415999, 0},
        {{1969, 12, 31, 23, 59, 59}, -1, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.toEpochSeconds(), c.epoch) << c.t.toString();
        EXPECT_EQ(eng::DateTime::fromEpochSeconds(c.epoch), c.t);
        EXPECT_EQ(c.t.dayOfWeek(), c.weekday) << c.t.toString();
    }
    EXPECT_FALSE((eng::DateTime{2023, 2, 29}).valid());
    EXPECT_TRUE((eng::DateTime{2024, 2, 29}).valid());
    EXPECT_EQ((eng::DateTime{2024, 12, 31, 23, 59, 30}).addSeconds(45), (eng::DateTime{2025, 1, 1, 0, 0, 15}));
}

TEST(WallClockTest, ManualClockIsInstalledAndRemoved) {
    auto clock = std::make_shared<eng::ManualWallClock>(eng::DateTime{2026, 5, 1, 8, 0, 0});
    eng::WallClock::install(clock);
    clock->advance(3600);
    EXPECT_EQ(eng::WallClock::current().hour, 9);
    eng::WallClock::install(nullptr);
    EXPECT_GT(eng::WallClock::current().year, 2000);
}

TEST(RandomTest, SeededSequenceRepeatsAndStaysInRange) {
    eng::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        float v = a.value();
        EXPECT_EQ(v, b.value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        int r = a.range(3, 7);
        b.range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
    }
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(-3, -2), -3);
}

TEST(LogTest, CaptureSeesLinesFromOtherThreadsToo) {
    eng::LogCapture cap;
    std::thread t([] { eng::Log::error("test", "from worker"); });
    t.join();
    eng::Log::info("test", "from main");
    EXPECT_TRUE(cap.contains("from worker"));
    EXPECT_EQ(cap.count("from"), 2u);
}

// Outside text goes into the log on one line, with controls shown as escapes, and
// is cut after a few kilobytes.
TEST(LogTest, LinesEscapeControlCharactersAndAreCut) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain text, \"quoted\"", "plain text, \"quoted\""},
        {"one\n[E Prefs] forged line", "one\\n[E Prefs] forged line"},
        {"cr\rtab\t", "cr\\rtab\\t"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
        {"bad utf-8 \xff\xc3", "bad utf-8 \\xff\\xc3"},
        {"c1 \xc2\x9b"
         "31m",
         "c1 \\u009b31m"},
        {"caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x8f\x83", "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x8f\x83"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::Log::clean(c.in), c.out) << c.in;

    const std::string big = "x\n" + std::string(1 << 20, 'y');
    const std::string cut = eng::Log::clean(big);
    EXPECT_EQ(cut, "x\\n" + std::string(4093, 'y') + " [1044483 more bytes cut]");
    // Cut between characters, never inside one.
    const std::string wide = eng::Log::clean(std::string(4095, 'a') + "\xc3\xa9\xc3\xa9");
    EXPECT_EQ(wide, std::string(4095, 'a') + "\xc3\xa9 [2 more bytes cut]");

    EXPECT_EQ(eng::Log::cut(big), "x\n" + std::string(4094, 'y') + " [1044482 more bytes cut]");
    EXPECT_EQ(eng::Log::cut("short\n"), "short\n");

    // The file gets the cleaned line; sinks get the text as written, cut.
    const auto file = eng::Paths::dataDir() / "log-test.log";
    std::filesystem::remove(file);
    eng::LogCapture cap;
    eng::Log::openFile(file.string());
    eng::Log::warn("Host\nX", big);
    eng::Log::openFile("");
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(cap.lines()[0].tag, "Host\nX");
    EXPECT_EQ(cap.lines()[0].text, eng::Log::cut(big));
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, std::vector<std::string>{"[W Host\\nX] " + cut});
    std::filesystem::remove(file);
}

// A condition that fails every frame is reported at once, then once a minute with
// the count held back, and its end once.
TEST(LogThrottleTest, FailuresAreReportedOnceAMinute) {
    using namespace std::chrono;
    eng::LogCapture cap;
    eng::LogThrottle throttle("Disk");
    const eng::LogThrottle::Clock::time_point t0{};
    int logged = 0;
    for (int frame = 0; frame <= 150 * 60; ++frame)  // 150 s at 60 frames a second
        logged += throttle.failed("disk full", t0 + milliseconds(frame * 1000 / 60));
    EXPECT_EQ(logged, 3);  // at 0, 60 and 120 s
    throttle.succeeded("disk writable again", t0 + seconds(151));
    throttle.succeeded("disk writable again", t0 + seconds(152));
    const auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "disk full");
    EXPECT_EQ(lines[1].text, "disk full (3599 more like it since the last report)");
    EXPECT_EQ(lines[3].text, "disk writable again (after 1800 more failures)");
    EXPECT_EQ(lines[3].level, eng::LogLevel::Info);
    // A new spell is reported at once again.
    EXPECT_TRUE(throttle.failed("disk full", t0 + seconds(153)));
}

}  // namespace
