#pragma once
// One handler of an interception chain: steps before and after each synchronous and
// each asynchronous call. A post-step may replace the result (or the control object).
#include <memory>

#include "engine/TypeRegistry.h"
#include "framework/aop/IMessage.h"
#include "framework/aop/IMessageCtrl.h"

namespace Qv::Aop {

class IMessageHandler {
    ENG_CLASS(IMessageHandler, void)
    virtual ~IMessageHandler() = default;

    virtual void SyncPreprocess(const std::shared_ptr<IMessage>& msg) = 0;
    virtual void SyncPostprocess(const std::shared_ptr<IMessage>& msg, std::shared_ptr<IMessage>& result) = 0;
    virtual void AyncPreprocess(const std::shared_ptr<IMessage>& msg) = 0;
    // Runs once the call is handed over, not when it completes.
    virtual void AyncPostprocess(const std::shared_ptr<IMessage>& msg, std::shared_ptr<IMessageCtrl>& control) = 0;
};

}  // namespace Qv::Aop
