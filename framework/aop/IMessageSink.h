#pragma once
#include <memory>

#include "framework/aop/IMessage.h"
#include "framework/aop/IMessageCtrl.h"

namespace Qv::Aop {

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    // Runs the call and gives its result message.
    virtual std::shared_ptr<IMessage> SyncProcessMessage(const std::shared_ptr<IMessage>& msg) = 0;
    // Hands the call over and returns at once; replySink (may be null) receives the
    // result message when the call completes.
    virtual std::shared_ptr<IMessageCtrl> AsyncProcessMessage(const std::shared_ptr<IMessage>& msg,
                                                              const std::shared_ptr<IMessageSink>& replySink) = 0;
    virtual IMessageSink* NextSink() const = 0;
};

}  // namespace Qv::Aop
