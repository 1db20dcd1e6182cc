/*
 * Two constructors separate the outcomes: the first stores a result and leaves the error null, the
 * second stores an error and leaves the return value and arguments empty. The accessors only read
 * what was stored at construction.
 */
#pragma once
// The outcome of a call: its return value (empty for none), its arguments, its call
// context and, when the call failed, the error.
#include <any>
#include <exception>
#include <memory>
#include <vector>

#include "framework/aop/IMessage.h"
#include "framework/aop/MethodCallMessage.h"

namespace Qv::Aop {

class ReturnMessage : public IMessage {
public:
    ReturnMessage(std::any returnValue, std::vector<std::any> outArgs, int outArgsCount,
                  std::shared_ptr<LogicalCallContext> callContext, std::shared_ptr<const MethodCallMessage> call)
        : returnValue_(std::move(returnValue)),
          args_(std::move(outArgs)),
          argCount_(outArgsCount),
          context_(std::move(callContext)),
          call_(std::move(call)) {}
    // The context is read from call before call is moved away. This relies on context_ being
    // declared ahead of call_, since members initialise in declaration order. A null call gives a
    // null context.
    ReturnMessage(std::exception_ptr error, std::shared_ptr<const MethodCallMessage> call)
        : argCount_(0), context_(call ? call->CallContext() : nullptr), call_(std::move(call)), error_(error) {}

    const std::any& ReturnValue() const { return returnValue_; }
    const std::vector<std::any>& Args() const { return args_; }
    // Stored as passed in, independent of Args().size(); 0 for a failed call.
    int ArgCount() const { return argCount_; }
    const std::shared_ptr<LogicalCallContext>& CallContext() const { return context_; }
    const std::shared_ptr<const MethodCallMessage>& Call() const { return call_; }
    // Null for an outcome built from a return value.
    std::exception_ptr Exception() const { return error_; }

private:
    std::any returnValue_;
    std::vector<std::any> args_;
    int argCount_;
    std::shared_ptr<LogicalCallContext> context_;
    std::shared_ptr<const MethodCallMessage> call_;
    std::exception_ptr error_;
};

}  // namespace Qv::Aop
