#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/WallClock.h"

#include <thread>

namespace {

TEST(PathsTest, ConfineRefusesEscapes) {
    const char* bad[] = {"", "/etc/passwd", "../x", "a/../../b", "a//b", "a\\b", "./a", "a/."};
    for (const char* p : bad) EXPECT_THROW(eng::Paths::confine("/root", p), std::invalid_argument) << p;
    EXPECT_EQ(eng::Paths::confine("/root", "Scenes/1/lv_1"), std::filesystem::path("/root/Scenes/1/lv_1"));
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

}  // namespace
