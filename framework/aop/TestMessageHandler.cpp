/*
 * Writes a debug line at each of the four hooks around a call. Only the synchronous post step
 * looks into the message, and the result and control references are left untouched.
 */
#include "framework/aop/TestMessageHandler.h"

#include "engine/TypeRegistry.h"
#include "framework/Dev.h"
#include "framework/aop/AopAttributeHelper.h"
#include "framework/aop/MethodCallMessage.h"

ENG_REGISTER(TestMessageHandler) {}

TestMessageHandler::TestMessageHandler() { Dev::Log::D("new TestMessageHandler"); }

void TestMessageHandler::SyncPreprocess(const std::shared_ptr<Qv::Aop::IMessage>&) { Dev::Log::D("SyncPreprocess"); }

void TestMessageHandler::SyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg, std::shared_ptr<Qv::Aop::IMessage>&) {
    Dev::Log::D("SyncPostprocess");
    // A message of another kind gives null here and ends the step after its first log line.
    auto* call = dynamic_cast<const Qv::Aop::MethodCallMessage*>(msg.get());
    if (!call) return;
    std::string text = "Method:" + call->MethodName() + ", params:" + std::to_string(call->ArgCount()) + "\n";
    // One line per argument, so a call with two arguments logs the method line, then param[0] and
    // param[1].
    for (int i = 0; i < call->ArgCount(); ++i) text += "param[" + std::to_string(i) + "]:" + eng::AnyToText(call->GetArg(i)) + "\n";
    Dev::Log::D(text);
    if (const auto* mark = Qv::Aop::AopAttributeHelper::GetMethodAttr(*msg)) Dev::Log::D(mark->Test);
}

void TestMessageHandler::AyncPreprocess(const std::shared_ptr<Qv::Aop::IMessage>&) { Dev::Log::D("AyncPreprocess"); }

void TestMessageHandler::AyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>&, std::shared_ptr<Qv::Aop::IMessageCtrl>&) {
    Dev::Log::D("AyncPostprocess");
}
