/*
 * Wraps the next sink's synchronous and asynchronous calls in the handlers' steps, which run in
 * list order both before and after the call.
 */
#include "framework/aop/AopMessageSink.h"

namespace Qv::Aop {

std::shared_ptr<IMessage> AopMessageSink::SyncProcessMessage(const std::shared_ptr<IMessage>& msg) {
    for (const auto& h : messageHandlers) h->SyncPreprocess(msg);
    std::shared_ptr<IMessage> result = nextSink->SyncProcessMessage(msg);
    // Passed by reference: a handler that assigns result changes what later handlers and the
    // caller get.
    for (const auto& h : messageHandlers) h->SyncPostprocess(msg, result);
    return result;
}

std::shared_ptr<IMessageCtrl> AopMessageSink::AsyncProcessMessage(const std::shared_ptr<IMessage>& msg,
                                                                  const std::shared_ptr<IMessageSink>& replySink) {
    for (const auto& h : messageHandlers) h->AyncPreprocess(msg);
    std::shared_ptr<IMessageCtrl> control = nextSink->AsyncProcessMessage(msg, replySink);
    // The call may already be running on another thread during these steps.
    for (const auto& h : messageHandlers) h->AyncPostprocess(msg, control);
    return control;
}

}  // namespace Qv::Aop
