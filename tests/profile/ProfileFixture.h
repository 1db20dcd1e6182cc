/*
 * Base class of the profile tests, with short helpers to reach the profile, its achievements and
 * the store, to plant a key and to read one back. The singletons are built on first use from
 * whatever store, host and clock are installed then, so SetUp puts the replacements in place
 * before a test body runs, and a test that needs other answers must script them before its first
 * env() call.
 */
#pragma once
// A fresh store, a scripted host, a manual clock and no profile singletons, per test.
// restart() closes the "game" (flushes the store, drops every singleton) so that the
// next GetInstance builds the profile from what was stored.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Paths.h"
#include "engine/WallClock.h"
#include "engine/analytics/Analytics.h"
#include "engine/host/HostMessages.h"
#include "engine/host/ScriptedHost.h"
#include "engine/prefs/PrefStore.h"
#include "persistence/FileUtils.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/AndroidManager.h"
#include "profile/host/SysInfoManager.h"

class ProfileTest : public ::testing::Test {
protected:
    // The same day as the 20260501 the host reports by default, so clock and host agree unless a
    // test changes one.
    static constexpr eng::DateTime kStart{2026, 5, 1, 12, 0, 0};

    void SetUp() override {
        static std::atomic<int> n{0};
        file_ = eng::Paths::dataDir() / ("profile-" + std::to_string(n++) + ".db");
        eng::PrefStore::resetGlobal(file_);
        eng::Analytics::setFile("");
        host = std::make_shared<eng::ScriptedHost>();
        host->answer("getTime", int32_t{20260501});
        host->answer("getDeviceId", std::string("device-1"));
        host->answer("getAndroidVersion", int32_t{12});
        host->answer("CanShowVideo", true);
        host->answer("isFullScreenSmallIsShowing", true);
        eng::Host::install(host);
        clock = std::make_shared<eng::ManualWallClock>(kStart);
        eng::WallClock::install(clock);
        eng::HostMessages::clear();
        dropSingletons();
    }

    void TearDown() override {
        // The singletons go while store, host and clock are still installed, and the file is
        // removed after the global store has moved off it.
        dropSingletons();
        eng::HostMessages::clear();
        eng::Host::install(nullptr);
        eng::WallClock::install(nullptr);
        eng::PrefStore::resetGlobal();
        std::filesystem::remove(file_);
    }

    static void dropSingletons() {
        Corvel::Constant::MyAchievement::ResetForTests();
        Corvel::Constant::MyEnvironment::ResetForTests();
        AndroidManager::ResetForTests();
        SysInfoManager::ResetForTests();
        SysInfoManager::setScreenSize(nullptr);
    }

    // Ends the run as a closed game would and reopens the store.
    void restart() {
        // Host and clock stay installed, so scripted answers and recorded calls carry over.
        dropSingletons();
        eng::PrefStore::resetGlobal(file_);
    }

    // Fetch the reference again after restart(), which drops the object behind it.
    Corvel::Constant::MyEnvironment& env() { return Corvel::Constant::MyEnvironment::GetInstance(); }
    Corvel::Constant::MyAchievement& ach() { return Corvel::Constant::MyAchievement::GetInstance(); }
    FileUtils& store() { return FileUtils::getInstance(); }
    void seed(const std::string& key, const std::string& text) { store().WriteFile(key, text); }
    // An absent key gives nullopt, which differs from a key holding an empty text.
    std::optional<std::string> stored(const std::string& key) { return store().ReadFile(key); }

    std::shared_ptr<eng::ScriptedHost> host;
    std::shared_ptr<eng::ManualWallClock> clock;
    eng::AnalyticsRecorder analytics;
    std::filesystem::path file_;
};
