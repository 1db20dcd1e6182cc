#pragma once
// An achievement event: a condition tested against each new value of a property,
// remembered as happened ("_d") and as rewarded ("_r") under GetKey() in the
// preference store, and announced on the event bus under the type
// AbsAchievementEvent (listeners register for that type, whatever the subclass).
//
// The reward is paid once, and only after the event has happened; a reward that
// fails is not marked as paid, so it can be claimed again.
#include <any>
#include <string>

#include "engine/TypeRegistry.h"
#include "framework/events/IEvent.h"

namespace Qv::Achievements {

class AbsAchievementEvent : public Qv::Events::IEvent {
    ENG_CLASS(AbsAchievementEvent, void)

    // Whether the new value fulfils the condition.
    virtual bool OnHappen(const std::any& value) = 0;
    // Gives the reward.
    virtual void OnReward() = 0;
    // The storage key: by default the simple name of the object's own type.
    virtual std::string GetKey() const;
    // Nothing once happened; otherwise, when OnHappen holds, marks it happened and
    // posts it on the bus.
    virtual void Check(const std::any& value);
    // Once happened and not yet rewarded: marks it rewarded and calls OnReward. When
    // OnReward throws, the mark is taken back and the error goes on to the caller.
    virtual void Reward();
    virtual bool IsDone() const;
    virtual void Done();
    virtual bool IsRewarded() const;
    virtual void Rewarded();

protected:
    // Removes the rewarded mark.
    virtual void ClearRewarded();
};

}  // namespace Qv::Achievements
