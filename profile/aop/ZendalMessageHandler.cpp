/*
 * Passes the value of an asynchronous property write to the property's annotation, whose virtual
 * LogEvent decides what is sent.
 */
#include "profile/aop/ZendalMessageHandler.h"

#include "framework/aop/AopAttributeHelper.h"
#include "framework/aop/MethodCallMessage.h"
#include "profile/aop/AopZendalAttribute.h"

ENG_REGISTER(ZendalMessageHandler) {}

void ZendalMessageHandler::AyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg, std::shared_ptr<Qv::Aop::IMessageCtrl>&) {
    using Qv::Aop::AopAttributeHelper;
    // Other calls end here, so the first argument below is the written value.
    if (!msg || !AopAttributeHelper::IsSetMethod(*msg)) return;
    const auto* mark = AopAttributeHelper::GetAttr<Qv::Aop::AopZendalAttribute>(*msg);
    if (!mark) return;
    const auto& call = dynamic_cast<const Qv::Aop::MethodCallMessage&>(*msg);
    mark->LogEvent(call.InArgs().at(0));
}
