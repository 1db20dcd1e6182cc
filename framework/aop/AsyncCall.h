#pragma once
// The control object of a call handed over to a worker thread.
#include <future>
#include <memory>

#include "framework/aop/IMessage.h"
#include "framework/aop/IMessageCtrl.h"

namespace Qv::Aop {

class AsyncCall : public IMessageCtrl {
public:
    explicit AsyncCall(std::shared_future<std::shared_ptr<IMessage>> result) : result_(std::move(result)) {}

    void Cancel(int) override {}
    bool Done() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // Blocks until the call has completed; its result message (a ReturnMessage, which
    // carries the error when the call failed).
    std::shared_ptr<IMessage> Wait() const { return result_.get(); }
    const std::shared_future<std::shared_ptr<IMessage>>& Future() const { return result_; }

    // Waits on ctrl when it is an AsyncCall (a handler may have replaced it); null otherwise.
    static std::shared_ptr<IMessage> Wait(const std::shared_ptr<IMessageCtrl>& ctrl) {
        auto call = std::dynamic_pointer_cast<AsyncCall>(ctrl);
        return call ? call->Wait() : nullptr;
    }

private:
    std::shared_future<std::shared_ptr<IMessage>> result_;
};

}  // namespace Qv::Aop
