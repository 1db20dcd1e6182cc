/*
 * Routes property and method calls on an instance through a sink chain built once per instance.
 * Each entry point packs its call into a MethodCallMessage; the chain ends in an ObjectCallSink,
 * with the class's handlers in front when it is marked. Synchronous calls come back through
 * Process, which unpacks errors, while asynchronous ones return a control object and leave a
 * future in pending_ for the destructor to wait on.
 */
#include "framework/aop/ContextBoundObject.h"

#include <stdexcept>

#include "framework/aop/AopClassAttribute.h"
#include "framework/aop/ObjectCallSink.h"

ENG_REGISTER(Qv::Aop::ContextBoundObject) {}

namespace Qv::Aop {

ContextBoundObject::~ContextBoundObject() {
    std::vector<std::shared_future<std::shared_ptr<IMessage>>> pending;
    {
        std::lock_guard lock(pendingMutex_);
        // Moves the futures out so that the waiting below happens without the lock, which the
        // sink's callback also takes.
        pending.swap(pending_);
    }
    for (auto& f : pending) f.wait();
}

IMessageSink& ContextBoundObject::Sink() const {
    // If building the chain throws, the flag stays unset and the next call tries again.
    std::call_once(made_, [this] {
        eng::ObjectView view = View();
        auto* self = const_cast<ContextBoundObject*>(this);
        std::shared_ptr<IMessageSink> real = std::make_shared<ObjectCallSink>([self](const auto& call) {
            std::lock_guard lock(self->pendingMutex_);
            // Drops finished calls whenever a new one starts, so the list does not grow with every
            // call ever made.
            std::erase_if(self->pending_, [](const auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
            self->pending_.push_back(call);
        });
        const AopClassAttribute* mark = view ? eng::MemberInfo(*view.type).GetAnnotation<AopClassAttribute>() : nullptr;
        sink_ = mark ? mark->GetPropertyForNewContext()->GetObjectSink(real) : real;
    });
    return *sink_;
}

const eng::MethodInfo* ContextBoundObject::FindMethod(const std::string& name) const {
    eng::ObjectView view = View();
    return view ? view.type->FindMethod(name) : nullptr;
}

std::shared_ptr<ReturnMessage> ContextBoundObject::Process(std::shared_ptr<MethodCallMessage> call) const {
    std::string name = call->MethodName();
    std::shared_ptr<IMessage> result = Sink().SyncProcessMessage(call);
    // A handler may have replaced the result with null or another kind of message; both end in the
    // logic_error below.
    auto ret = std::dynamic_pointer_cast<ReturnMessage>(result);
    if (!ret) throw std::logic_error("the call " + name + " gave no method return");
    if (ret->Exception()) std::rethrow_exception(ret->Exception());
    return ret;
}

std::shared_ptr<IMessageCtrl> ContextBoundObject::Begin(std::shared_ptr<MethodCallMessage> call, std::shared_ptr<IMessageSink> replySink) {
    return Sink().AsyncProcessMessage(call, replySink);
}

std::shared_ptr<IMessageCtrl> ContextBoundObject::BeginGetProperty(const std::string& name, std::shared_ptr<IMessageSink> replySink) {
    return Begin(std::make_shared<MethodCallMessage>(View(), "get_" + name, nullptr, std::vector<std::any>{}), std::move(replySink));
}

std::shared_ptr<IMessageCtrl> ContextBoundObject::BeginSetProperty(const std::string& name, std::any value,
                                                                   std::shared_ptr<IMessageSink> replySink) {
    return Begin(std::make_shared<MethodCallMessage>(View(), "set_" + name, nullptr, std::vector<std::any>{std::move(value)}),
                 std::move(replySink));
}

std::shared_ptr<IMessageCtrl> ContextBoundObject::BeginInvoke(const std::string& method, std::vector<std::any> args,
                                                              std::shared_ptr<IMessageSink> replySink) {
    // An unknown method name gives a null record here and raises no error yet; the last sink looks
    // the name up again on the worker, and the failure arrives in the result message.
    return Begin(std::make_shared<MethodCallMessage>(View(), method, FindMethod(method), std::move(args)), std::move(replySink));
}

}  // namespace Qv::Aop
