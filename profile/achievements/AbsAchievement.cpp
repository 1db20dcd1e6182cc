#include "profile/achievements/AbsAchievement.h"

#include "framework/aop/AopClassAttribute.h"
#include "persistence/aop/PrefMessageHandler.h"
#include "profile/achievements/AchievementHandler.h"

namespace Qv::Achievements {

// The achievement handler comes first, so an event's Check sees the new value before
// the binding stores it.
ENG_REGISTER(AbsAchievement) {
    ENG_ANNOTATE(Qv::Aop::AopClassAttribute::Of<AchievementHandler, PrefMessageHandler>());
}

AbsAchievement::~AbsAchievement() = default;

}  // namespace Qv::Achievements
