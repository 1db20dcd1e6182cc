/*
 * Ends a sink chain by making the real call on the target object. Call resolves the message to a
 * property read, a property write or a registered method and wraps the outcome in a ReturnMessage.
 * The synchronous path lets errors pass to the caller, while the asynchronous path runs the same
 * code on a worker and turns errors into a result message.
 */
#include "framework/aop/ObjectCallSink.h"

#include <stdexcept>

#include "framework/aop/AsyncCall.h"
#include "framework/aop/MethodCallMessage.h"
#include "framework/aop/ReturnMessage.h"

namespace Qv::Aop {

namespace {

const eng::FieldInfo* PropertyOf(const eng::TypeInfo& t, const std::string& name) {
    for (const eng::TypeInfo* x = &t; x; x = x->base)
        for (const auto& f : x->fields)
            if (f.isProperty && f.name == name) return &f;
    return nullptr;
}

std::shared_ptr<IMessage> Call(const std::shared_ptr<MethodCallMessage>& call) {
    const eng::ObjectView& target = call->Target();
    if (!target) throw std::logic_error("call " + call->MethodName() + " without an object");
    const std::string& m = call->MethodName();
    std::any result;
    // "get_Coins" addresses the property "Coins"; a bare "get_" is too short and is looked up as a
    // method. An accessor name without a matching property also falls through to the method
    // lookup.
    bool accessor = m.size() > 4 && (m.compare(0, 4, "get_") == 0 || m.compare(0, 4, "set_") == 0);
    const eng::FieldInfo* p = accessor ? PropertyOf(*target.type, m.substr(4)) : nullptr;
    if (p && m[0] == 'g') {
        if (call->ArgCount() != 0) throw std::invalid_argument(m + " takes no argument");
        result = target.Get(*p);
    } else if (p) {
        if (call->ArgCount() != 1) throw std::invalid_argument(m + " takes one argument");
        target.Set(*p, call->GetArg(0));
    } else if (const eng::MethodInfo* method = call->MethodBase() ? call->MethodBase() : target.type->FindMethod(m)) {
        result = target.Call(*method, call->MutableArgs());
    } else {
        throw std::invalid_argument(target.type->name + " has no property or method for " + m);
    }
    // The arguments are read after the call, so changes the method made to them show in the
    // result.
    return std::make_shared<ReturnMessage>(std::move(result), call->Args(), call->ArgCount(), call->CallContext(), call);
}

std::shared_ptr<MethodCallMessage> AsCall(const std::shared_ptr<IMessage>& msg) {
    auto call = std::dynamic_pointer_cast<MethodCallMessage>(msg);
    if (!call) throw std::invalid_argument("the message is no method call");
    return call;
}

}  // namespace

std::shared_ptr<IMessage> ObjectCallSink::SyncProcessMessage(const std::shared_ptr<IMessage>& msg) { return Call(AsCall(msg)); }

std::shared_ptr<IMessageCtrl> ObjectCallSink::AsyncProcessMessage(const std::shared_ptr<IMessage>& msg,
                                                                  const std::shared_ptr<IMessageSink>& replySink) {
    // Checked before the worker starts, so a message of the wrong kind fails on the calling
    // thread.
    auto call = AsCall(msg);
    auto future = std::async(std::launch::async, [call, replySink]() -> std::shared_ptr<IMessage> {
        std::shared_ptr<IMessage> result;
        try {
            result = Call(call);
        } catch (...) {
            result = std::make_shared<ReturnMessage>(std::current_exception(), call);
        }
        // Runs on the worker before the future becomes ready; an error thrown here is stored in
        // the future in place of the result.
        if (replySink) replySink->SyncProcessMessage(result);
        return result;
    });
    // Shared because the started_ callback and the control object both hold it. Releasing the last
    // copy of a std::async future blocks until the call has finished.
    auto shared = future.share();
    if (started_) started_(shared);
    return std::make_shared<AsyncCall>(shared);
}

}  // namespace Qv::Aop
