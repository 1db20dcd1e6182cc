#pragma once
// The per-instance sink: every handler's pre-step in order, the call, every handler's
// post-step in order, each seeing the result as the handlers before it left it. It
// guards nothing: an error ends the call there and reaches the caller.
#include <memory>
#include <vector>

#include "framework/aop/IMessageHandler.h"
#include "framework/aop/IMessageSink.h"

namespace Qv::Aop {

class AopMessageSink : public IMessageSink {
public:
    AopMessageSink(std::shared_ptr<IMessageSink> next, std::vector<std::shared_ptr<IMessageHandler>> handlers)
        : nextSink(std::move(next)), messageHandlers(std::move(handlers)) {}

    std::shared_ptr<IMessage> SyncProcessMessage(const std::shared_ptr<IMessage>& msg) override;
    std::shared_ptr<IMessageCtrl> AsyncProcessMessage(const std::shared_ptr<IMessage>& msg,
                                                      const std::shared_ptr<IMessageSink>& replySink) override;
    IMessageSink* NextSink() const override { return nextSink.get(); }

    const std::shared_ptr<IMessageSink> nextSink;
    const std::vector<std::shared_ptr<IMessageHandler>> messageHandlers;
};

}  // namespace Qv::Aop
