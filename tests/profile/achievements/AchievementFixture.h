#pragma once
// A fresh preference store file, a manual wall clock, a log capture and a bus tap for
// achievement events, per test. The handler is shared by the process, so the event
// instances it made for an earlier test are dropped; restart() is a closed and
// reopened game (store flushed and reopened, no event or achievement instance kept).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/WallClock.h"
#include "engine/prefs/PrefStore.h"
#include "framework/aop/AopAttributeHelper.h"
#include "framework/events/EventManager.h"
#include "profile/achievements/AbsAchievementEvent.h"
#include "profile/achievements/AchievementHandler.h"
#include "profile/achievements/AchievementTest.h"

class AchievementFixture : public ::testing::Test {
protected:
    using Listener = Qv::Events::Listener<Qv::Achievements::AbsAchievementEvent>;

    void SetUp() override {
        static std::atomic<int> n{0};
        file_ = eng::Paths::dataDir() / ("achievements-" + std::to_string(n++) + ".db");
        eng::PrefStore::resetGlobal(file_);
        eng::WallClock::install(clock);
        DropInstances();
        Qv::Events::EventManager::Instance().Register(Listener(this, &AchievementFixture::Heard));
    }
    void TearDown() override {
        Qv::Events::EventManager::Instance().Unregister(Listener(this, &AchievementFixture::Heard));
        DropInstances();
        eng::WallClock::install(nullptr);
        eng::PrefStore::resetGlobal();
        std::filesystem::remove(file_);
    }

    static Qv::Achievements::AchievementHandler& Handler() {
        auto shared =
            Qv::Aop::AopAttributeHelper::GetMessageHandler(Qv::Achievements::AchievementHandler::StaticType());
        return dynamic_cast<Qv::Achievements::AchievementHandler&>(*shared);
    }
    static void DropInstances() {
        Handler().achieveEventCache.clear();
        AchievementTest::Achievement::sAchievement.reset();
    }
    void restart() {
        ASSERT_TRUE(eng::PrefStore::global().flush());
        eng::PrefStore::resetGlobal(file_);
        DropInstances();
    }

    void Heard(Qv::Achievements::AbsAchievementEvent& e) { posted.push_back(&e); }

    static eng::PrefStore& prefs() { return eng::PrefStore::global(); }

    std::shared_ptr<eng::ManualWallClock> clock =
        std::make_shared<eng::ManualWallClock>(eng::DateTime{2026, 3, 1, 10, 0, 0});
    std::vector<Qv::Achievements::AbsAchievementEvent*> posted;
    eng::LogCapture log;
    std::filesystem::path file_;
};
