/*
 * Ties a demonstration achievement to two kinds of event and listens for their announcements.
 * Start registers the listener before it writes testLast, so the listener is already in place for
 * whatever that write announces. OnDestroy takes the listener away again.
 */
#include "profile/achievements/AchievementTest.h"

#include <stdexcept>

#include "framework/Dev.h"
#include "framework/events/EventManager.h"
#include "profile/achievements/AchievementAttribute.h"

using Qv::Achievements::AbsAchievementEvent;
using Qv::Achievements::AchievementAttribute;

ENG_REGISTER(AchievementTest) {}

ENG_REGISTER(AchievementTest::Achievement) {
    ENG_AUTO_PROPERTY(testInt, testInt_).Annotate(AchievementAttribute::Of<AchievementTest::TestAchievementEvent>());
    ENG_AUTO_PROPERTY(testLast, testLast_).Annotate(AchievementAttribute::Of<AchievementTest::TestDailyBonus>());
}

ENG_REGISTER(AchievementTest::TestAchievementEvent) {}
ENG_REGISTER(AchievementTest::TestDailyBonus) {}

std::unique_ptr<AchievementTest::Achievement> AchievementTest::Achievement::sAchievement;

AchievementTest::Achievement& AchievementTest::Achievement::GetInstance() {
    // There is no lock: two threads could both find the pointer empty, and the second assignment
    // would destroy the object the first caller already refers to.
    if (!sAchievement) sAchievement = ContextBoundObject::New<Achievement>();
    return *sAchievement;
}

bool AchievementTest::TestAchievementEvent::OnHappen(const std::any& value) {
    Dev::Log::D("Happen:" + eng::AnyToText(value));
    return true;
}

void AchievementTest::TestAchievementEvent::OnReward() {
    Dev::Log::D("OnReward");
}

void AchievementTest::TestDailyBonus::OnReward(int dayIndex) {
    throw std::logic_error("TestDailyBonus.OnReward(" + std::to_string(dayIndex) + ") is not implemented");
}

using AchievementListener = Qv::Events::Listener<AbsAchievementEvent>;

void AchievementTest::Start() {
    Qv::Events::EventManager::Instance().Register(AchievementListener(this, &AchievementTest::OnAchievement));
    Achievement::GetInstance().settestLast(eng::WallClock::current());
}

void AchievementTest::OnDestroy() {
    // The listener registered in Start was a temporary, so an equal one is built here from the
    // same object and method.
    Qv::Events::EventManager::Instance().Unregister(AchievementListener(this, &AchievementTest::OnAchievement));
}

void AchievementTest::OnAchievement(AbsAchievementEvent& event) {
    // A TestDailyBonus gives null here and is not claimed.
    if (dynamic_cast<TestAchievementEvent*>(&event)) event.Reward();
}
