#pragma once
// Base of classes whose calls can be intercepted. A class marked with an
// AopClassAttribute (directly or through a base) runs each call made through these
// entry points through its handlers; unmarked classes make the call directly.
//
//   class Wallet : public Qv::Aop::ContextBoundObject {
//       ENG_CLASS(Wallet, Qv::Aop::ContextBoundObject)
//       QV_AOP_PROPERTY(int, Coins)      // Coins() and setCoins(int), intercepted
//   private:
//       int coins_ = 0;
//   };
//   ENG_REGISTER(Wallet) {
//       ENG_ANNOTATE(Qv::Aop::AopClassAttribute::Of<PrefMessageHandler>());
//       ENG_AUTO_PROPERTY(Coins, coins_);  // the real accessor: the member itself
//   }
//
// A read is the call "get_Coins" without arguments, a write "set_Coins" with the
// value. The chain is made on the first call (or by Activate, which New calls); an
// instance's asynchronous calls run on worker threads and are waited for by its
// destructor.
#include <any>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "framework/aop/IMessageSink.h"
#include "framework/aop/MethodCallMessage.h"
#include "framework/aop/ReturnMessage.h"

namespace Qv::Aop {

class ContextBoundObject {
    ENG_CLASS(ContextBoundObject, void)
    ContextBoundObject() = default;
    // A copy gets its own chain.
    ContextBoundObject(const ContextBoundObject&) {}
    ContextBoundObject& operator=(const ContextBoundObject&) { return *this; }
    virtual ~ContextBoundObject();

    // Makes the chain now; std::runtime_error when a handler type cannot be made.
    void Activate() const { Sink(); }
    IMessageSink& Sink() const;

    template <typename T, typename... A>
    static std::unique_ptr<T> New(A&&... args) {
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        made->Activate();
        return made;
    }

    template <typename V>
    V GetProperty(const std::string& name) const {
        auto ret = Process(std::make_shared<MethodCallMessage>(View(), "get_" + name, nullptr, std::vector<std::any>{}));
        return std::any_cast<V>(ret->ReturnValue());
    }
    template <typename V>
    void SetProperty(const std::string& name, V value) {
        Process(std::make_shared<MethodCallMessage>(View(), "set_" + name, nullptr, std::vector<std::any>{std::any(std::move(value))}));
    }
    // A registered method; arguments are passed as their decayed types.
    template <typename R = void, typename... A>
    R Invoke(const std::string& method, A&&... args) {
        std::vector<std::any> values{std::any(std::decay_t<A>(std::forward<A>(args)))...};
        auto ret = Process(std::make_shared<MethodCallMessage>(View(), method, FindMethod(method), std::move(values)));
        if constexpr (!std::is_void_v<R>) return std::any_cast<R>(ret->ReturnValue());
    }

    // Asynchronous forms: the handlers' asynchronous steps run on this thread, the
    // call itself on a worker; replySink receives the result when it completes.
    std::shared_ptr<IMessageCtrl> BeginGetProperty(const std::string& name, std::shared_ptr<IMessageSink> replySink = nullptr);
    std::shared_ptr<IMessageCtrl> BeginSetProperty(const std::string& name, std::any value,
                                                   std::shared_ptr<IMessageSink> replySink = nullptr);
    std::shared_ptr<IMessageCtrl> BeginInvoke(const std::string& method, std::vector<std::any> args,
                                              std::shared_ptr<IMessageSink> replySink = nullptr);

protected:
    eng::ObjectView View() const { return eng::ObjectView::Of(this); }

private:
    std::shared_ptr<ReturnMessage> Process(std::shared_ptr<MethodCallMessage> call) const;
    std::shared_ptr<IMessageCtrl> Begin(std::shared_ptr<MethodCallMessage> call, std::shared_ptr<IMessageSink> replySink);
    const eng::MethodInfo* FindMethod(const std::string& name) const;

    mutable std::once_flag made_;
    mutable std::shared_ptr<IMessageSink> sink_;
    std::mutex pendingMutex_;
    std::vector<std::shared_future<std::shared_ptr<IMessage>>> pending_;
};

}  // namespace Qv::Aop

// An intercepted property Name of type Type: Name() reads it, setName(v) writes it,
// both through the instance's chain. Register the real accessors under the same name.
#define QV_AOP_PROPERTY(Type, Name)                                                   \
    Type Name() const { return this->template GetProperty<Type>(#Name); }              \
    void set##Name(Type value) { this->SetProperty<Type>(#Name, std::move(value)); }
