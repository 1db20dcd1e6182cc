#pragma once
// The last sink of every chain: makes the real call on the instance. Accessor names
// reach the registered property, other names the registered method. An error in the
// real call goes to the caller (synchronous) or into the result message (asynchronous).
#include <functional>
#include <future>

#include "framework/aop/IMessageSink.h"

namespace Qv::Aop {

class ObjectCallSink : public IMessageSink {
public:
    using Started = std::function<void(const std::shared_future<std::shared_ptr<IMessage>>&)>;
    // started is told of each asynchronous call as it begins.
    explicit ObjectCallSink(Started started = {}) : started_(std::move(started)) {}

    std::shared_ptr<IMessage> SyncProcessMessage(const std::shared_ptr<IMessage>& msg) override;
    // Runs the call on a worker thread.
    std::shared_ptr<IMessageCtrl> AsyncProcessMessage(const std::shared_ptr<IMessage>& msg,
                                                      const std::shared_ptr<IMessageSink>& replySink) override;
    IMessageSink* NextSink() const override { return nullptr; }

private:
    Started started_;
};

}  // namespace Qv::Aop
