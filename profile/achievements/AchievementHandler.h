#pragma once
// Interception handler of achievement classes: after each synchronous property write
// it checks the written value against every event named in the property's
// AchievementAttribute. Errors are logged per event and never reach the writer.
#include <map>
#include <memory>

#include "framework/aop/IMessageHandler.h"
#include "profile/achievements/AbsAchievementEvent.h"

namespace Qv::Achievements {

class AchievementHandler : public Qv::Aop::IMessageHandler {
    ENG_CLASS(AchievementHandler, Qv::Aop::IMessageHandler)

    void SyncPreprocess(const std::shared_ptr<Qv::Aop::IMessage>&) override {}
    void SyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg,
                         std::shared_ptr<Qv::Aop::IMessage>& result) override;
    void AyncPreprocess(const std::shared_ptr<Qv::Aop::IMessage>&) override {}
    void AyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>&, std::shared_ptr<Qv::Aop::IMessageCtrl>&) override {}

    // The one event instance made for each type. A type whose instance is no
    // achievement event is kept as null, so each later use fails and is logged.
    std::map<const eng::TypeInfo*, std::shared_ptr<AbsAchievementEvent>> achieveEventCache;

private:
    void OnSet(const Qv::Aop::IMessage& msg);
    AbsAchievementEvent& EventOf(const eng::TypeInfo& type);
};

}  // namespace Qv::Achievements
