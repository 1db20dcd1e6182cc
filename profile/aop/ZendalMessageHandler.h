#pragma once
// Turns asynchronous writes of properties annotated with an AopZendalAttribute (or a
// derived kind) into analytics events. Synchronous calls pass it without effect.
#include "framework/aop/IMessageHandler.h"

class ZendalMessageHandler : public Qv::Aop::IMessageHandler {
    ENG_CLASS(ZendalMessageHandler, Qv::Aop::IMessageHandler)

    void SyncPreprocess(const std::shared_ptr<Qv::Aop::IMessage>&) override {}
    void SyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>&, std::shared_ptr<Qv::Aop::IMessage>&) override {}
    void AyncPreprocess(const std::shared_ptr<Qv::Aop::IMessage>&) override {}
    void AyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg, std::shared_ptr<Qv::Aop::IMessageCtrl>& control) override;
};
