#pragma once
// Demonstration of the achievement bases. At its first frame the component writes
// the current local date and time to the demonstration achievement's testLast, which
// runs the daily bonus check (at most one happening per calendar day). Writes of
// testInt complete TestAchievementEvent once; while the component lives, it claims
// that event's reward as soon as the event is announced.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/WallClock.h"
#include "profile/achievements/AbsAchievement.h"
#include "profile/achievements/AbsDailyBonusEvent.h"

class AchievementTest : public eng::Component {
    ENG_OBJECT(AchievementTest, eng::Component)

    class Achievement : public Qv::Achievements::AbsAchievement {
        ENG_CLASS(Achievement, Qv::Achievements::AbsAchievement)
        // Made on first use; main thread only.
        static Achievement& GetInstance();

        QV_AOP_PROPERTY(int32_t, testInt)
        QV_AOP_PROPERTY(eng::DateTime, testLast)

        int32_t testInt_ = 0;
        eng::DateTime testLast_;

        static std::unique_ptr<Achievement> sAchievement;
    };

    class TestAchievementEvent : public Qv::Achievements::AbsAchievementEvent {
        ENG_CLASS(TestAchievementEvent, Qv::Achievements::AbsAchievementEvent)
        std::string GetKey() const override { return "TestAchievement"; }
        // Logs "Happen:" and the value; every value fulfils it.
        bool OnHappen(const std::any& value) override;
        void OnReward() override;
    };

    class TestDailyBonus : public Qv::Achievements::AbsDailyBonusEvent {
        ENG_CLASS(TestDailyBonus, Qv::Achievements::AbsDailyBonusEvent)
        using AbsDailyBonusEvent::OnReward;
        int GetDayCount() const override { return 7; }
        // The demonstration gives nothing: std::logic_error, so a claim leaves the day Available.
        void OnReward(int dayIndex) override;
    };

    void Start() override;
    void OnDestroy() override;
    void OnAchievement(Qv::Achievements::AbsAchievementEvent& event);
};
