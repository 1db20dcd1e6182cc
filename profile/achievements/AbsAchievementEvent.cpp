/*
 * Carries an event from condition to reward through two stored marks. Check tests the condition
 * and sets the first mark; Reward needs that mark and sets the second. Both marks live in the
 * preference store, so they outlast the object.
 */
#include "profile/achievements/AbsAchievementEvent.h"

#include "engine/prefs/PrefStore.h"
#include "framework/Dev.h"
#include "framework/TypeNames.h"
#include "framework/events/EventManager.h"

namespace Qv::Achievements {

ENG_REGISTER(AbsAchievementEvent) {}

namespace {

// Marks read as set only for exactly 1, as they are written.
bool Marked(const std::string& key) {
    return eng::PrefStore::global().getInt(key, 0) == 1;
}

}  // namespace

std::string AbsAchievementEvent::GetKey() const {
    // The dynamic type names the key, so instances of one class share their marks, and renaming
    // the class loses them.
    return Qv::SimpleTypeName(typeid(*this));
}

void AbsAchievementEvent::Check(const std::any& value) {
    if (IsDone()) return;
    if (!OnHappen(value)) return;
    // Marked before posting, so a listener may call Reward at once.
    Done();
    Qv::Events::EventManager::Instance().Post<AbsAchievementEvent>(*this);
}

void AbsAchievementEvent::Reward() {
    Dev::Log::D("Reward");
    if (!IsDone()) {
        Dev::Log::E("Reward: " + GetKey() + " has not happened yet; nothing is given");
        return;
    }
    if (IsRewarded()) return;
    // Marked before paying, so a nested Reward call from OnReward pays nothing twice.
    Rewarded();
    try {
        OnReward();
    } catch (...) {
        ClearRewarded();
        throw;
    }
}

bool AbsAchievementEvent::IsDone() const {
    return Marked(GetKey() + "_d");
}
void AbsAchievementEvent::Done() {
    eng::PrefStore::global().setInt(GetKey() + "_d", 1);
}
bool AbsAchievementEvent::IsRewarded() const {
    return Marked(GetKey() + "_r");
}
void AbsAchievementEvent::Rewarded() {
    eng::PrefStore::global().setInt(GetKey() + "_r", 1);
}
void AbsAchievementEvent::ClearRewarded() {
    eng::PrefStore::global().deleteKey(GetKey() + "_r");
}

}  // namespace Qv::Achievements
