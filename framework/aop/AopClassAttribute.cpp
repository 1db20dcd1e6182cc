/*
 * Turns the listed handler types into the handler chain of a marked class, keeping their order.
 */
#include "framework/aop/AopClassAttribute.h"

#include "framework/Dev.h"
#include "framework/aop/AopAttributeHelper.h"

namespace Qv::Aop {

std::shared_ptr<AopProperty> AopClassAttribute::GetPropertyForNewContext() const {
    std::vector<std::shared_ptr<IMessageHandler>> handlers;
    handlers.reserve(MessageHandlerTypes.size());
    for (TypeRef type : MessageHandlerTypes) {
        const eng::TypeInfo& t = type();
        // A type listed twice yields the same shared instance twice, so its steps run twice per
        // call.
        if (auto h = AopAttributeHelper::GetMessageHandler(t)) handlers.push_back(std::move(h));
        else Dev::Log::E("AopClassAttribute: " + t.name + " is no message handler; left out of the chain");
    }
    return std::make_shared<AopProperty>(std::move(handlers));
}

}  // namespace Qv::Aop
