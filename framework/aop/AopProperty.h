#pragma once
// Contributes the per-instance sink of a marked class: each instance gets its own
// AopMessageSink over the handlers, which every instance shares.
#include <memory>
#include <string>
#include <vector>

#include "framework/aop/AopMessageSink.h"

namespace Qv::Aop {

class AopProperty {
public:
    explicit AopProperty(std::vector<std::shared_ptr<IMessageHandler>> handlers) : messageHandlers(std::move(handlers)) {}

    std::string Name() const { return "AopProperty"; }
    bool IsNewContextOK() const { return true; }
    void Freeze() {}
    std::shared_ptr<IMessageSink> GetObjectSink(std::shared_ptr<IMessageSink> nextSink) const {
        return std::make_shared<AopMessageSink>(std::move(nextSink), messageHandlers);
    }

    const std::vector<std::shared_ptr<IMessageHandler>> messageHandlers;
};

}  // namespace Qv::Aop
