#pragma once
// One call on an intercepted instance: a property read ("get_" + name, no argument),
// a property write ("set_" + name, the value) or a registered method.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "framework/aop/IMessage.h"
#include "framework/aop/LogicalCallContext.h"

namespace Qv::Aop {

class MethodCallMessage : public IMessage {
public:
    MethodCallMessage(eng::ObjectView target, std::string methodName, const eng::MethodInfo* method, std::vector<std::any> args);

    // The called type's full name, a comma and its module: "Qv.Cs.Foo, td_framework".
    const std::string& TypeName() const { return typeName_; }
    const std::string& MethodName() const { return methodName_; }
    // The called method, for its annotations; null for property accessors.
    const eng::MethodInfo* MethodBase() const { return method_; }
    int ArgCount() const { return static_cast<int>(args_.size()); }
    const std::any& GetArg(int i) const { return args_.at(static_cast<size_t>(i)); }
    const std::vector<std::any>& Args() const { return args_; }
    // Every argument is an input: there are no out parameters.
    const std::vector<std::any>& InArgs() const { return args_; }
    const std::shared_ptr<LogicalCallContext>& CallContext() const { return context_; }

    // The instance the call is made on, for the sink that makes it.
    const eng::ObjectView& Target() const { return target_; }
    std::vector<std::any>& MutableArgs() { return args_; }

private:
    eng::ObjectView target_;
    std::string typeName_;
    std::string methodName_;
    const eng::MethodInfo* method_;
    std::vector<std::any> args_;
    std::shared_ptr<LogicalCallContext> context_ = std::make_shared<LogicalCallContext>();
};

}  // namespace Qv::Aop
