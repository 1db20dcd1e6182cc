#pragma once
// Base of achievement classes: every property read and write on an instance passes
// the AchievementHandler first (which reports writes to the events named on the
// property), then the PrefMessageHandler (which keeps the property in the preference
// store). A subclass declares its properties with QV_AOP_PROPERTY and registers them:
//
//   class Progress : public Qv::Achievements::AbsAchievement {
//       ENG_CLASS(Progress, Qv::Achievements::AbsAchievement)
//       QV_AOP_PROPERTY(int32_t, wins)
//       int32_t wins_ = 0;
//   };
//   ENG_REGISTER(Progress) {
//       ENG_AUTO_PROPERTY(wins, wins_).Annotate(Qv::Achievements::AchievementAttribute::Of<TenWins>());
//   }
#include "framework/aop/ContextBoundObject.h"

namespace Qv::Achievements {

class AbsAchievement : public Qv::Aop::ContextBoundObject {
    ENG_CLASS(AbsAchievement, Qv::Aop::ContextBoundObject)
    ~AbsAchievement() override = 0;
};

}  // namespace Qv::Achievements
