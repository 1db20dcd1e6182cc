/*
 * Connects intercepted property writes to achievement checks. SyncPostprocess filters the
 * messages, OnSet reads the property's annotation, and EventOf supplies the event instances. An
 * instance is made on first need and reused by this handler for each property that names its type,
 * so state held in an event is shared between those properties. The catch inside OnSet's loop lets
 * the remaining events run after one fails; the outer catch covers the steps before the loop.
 */
#include "profile/achievements/AchievementHandler.h"

#include <stdexcept>

#include "framework/Dev.h"
#include "framework/aop/AopAttributeHelper.h"
#include "framework/aop/MethodCallMessage.h"
#include "framework/cs/ClassHelper.h"
#include "profile/achievements/AchievementAttribute.h"

namespace Qv::Achievements {

ENG_REGISTER(AchievementHandler) {}

using Qv::Aop::AopAttributeHelper;

void AchievementHandler::SyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg,
                                         std::shared_ptr<Qv::Aop::IMessage>&) {
    try {
        // The cast lets only call messages through, so the reference cast in OnSet cannot throw
        // std::bad_cast.
        if (!msg || !dynamic_cast<const Qv::Aop::MethodCallMessage*>(msg.get()) ||
            !AopAttributeHelper::IsSetMethod(*msg))
            return;
        OnSet(*msg);
    } catch (const std::exception& e) {
        Dev::Log::E(e);
    }
}

void AchievementHandler::OnSet(const Qv::Aop::IMessage& msg) {
    const eng::FieldInfo* property = AopAttributeHelper::GetPropertyInfo(msg);
    if (!property) return;
    const auto* mark = Qv::Cs::ClassHelper::GetAttribute<AchievementAttribute>(eng::MemberInfo(*property));
    if (!mark) return;
    const auto& call = dynamic_cast<const Qv::Aop::MethodCallMessage&>(msg);
    for (AchievementAttribute::TypeRef typeRef : mark->achievementEventTypes) {
        try {
            if (call.ArgCount() < 1) throw std::invalid_argument(call.MethodName() + " without a value");
            EventOf(typeRef()).Check(call.GetArg(0));
        } catch (const std::exception& e) {
            Dev::Log::E(e);
        }
    }
}

AbsAchievementEvent& AchievementHandler::EventOf(const eng::TypeInfo& type) {
    auto it = achieveEventCache.find(&type);
    if (it == achieveEventCache.end()) {
        if (!type.construct)
            throw std::runtime_error("the achievement event " + type.name + " cannot be made without arguments");
        std::shared_ptr<void> made = type.construct();
        void* event = type.Upcast(made.get(), AbsAchievementEvent::StaticType());
        std::shared_ptr<AbsAchievementEvent> kept;
        // The base part may lie at another address than the object, hence the Upcast. The kept
        // pointer shares ownership with made, so the whole object lives as long as the cache
        // entry.
        if (event) kept = std::shared_ptr<AbsAchievementEvent>(made, static_cast<AbsAchievementEvent*>(event));
        it = achieveEventCache.emplace(&type, std::move(kept)).first;
    }
    if (!it->second) throw std::runtime_error(type.name + " is no achievement event");
    return *it->second;
}

}  // namespace Qv::Achievements
