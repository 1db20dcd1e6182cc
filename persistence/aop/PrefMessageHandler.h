#pragma once
// Binds the properties of an intercepted class to the engine's preference store:
// after each property read the result is replaced by the stored value, after each
// write the written value is stored. Stored forms by property type:
//   std::string  text entry            int32_t  integer entry
//   int64_t      text entry, decimal   float    float entry
//   bool         integer entry 1 or 0 (reads true only for 1)
//   DateTime     text entry "yyyy-mm-dd hh:mm:ss"
// Other types are left alone. The key is the AopPrefAttribute's Key when set, else
// the type's full name, "_" and the accessor name without its leading "get"/"set"
// ("Wallet__Coins" for Wallet's Coins). Every failure is one Dev::Log::E line and
// leaves the result as the real accessor gave it; nothing is written on a failed write.
#include <mutex>
#include <string>

#include "framework/aop/IMessageHandler.h"
#include "framework/aop/MethodCallMessage.h"

class PrefMessageHandler : public Qv::Aop::IMessageHandler {
    ENG_CLASS(PrefMessageHandler, Qv::Aop::IMessageHandler)

    void SyncPreprocess(const std::shared_ptr<Qv::Aop::IMessage>&) override {}
    void SyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg, std::shared_ptr<Qv::Aop::IMessage>& result) override;
    void AyncPreprocess(const std::shared_ptr<Qv::Aop::IMessage>&) override {}
    void AyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>&, std::shared_ptr<Qv::Aop::IMessageCtrl>&) override {}

    static std::string GetKey(const Qv::Aop::MethodCallMessage& call, const eng::FieldInfo& property);

private:
    void Get(const std::shared_ptr<Qv::Aop::IMessage>& msg, std::shared_ptr<Qv::Aop::IMessage>& result);
    void Set(const Qv::Aop::MethodCallMessage& call);

    std::mutex lockObj;  // all bound writes share it
};
