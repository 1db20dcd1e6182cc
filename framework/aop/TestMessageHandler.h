#pragma once
// Demonstration handler: logs each step and, after a synchronous call, the method,
// its arguments and the called method's AopMethodAttribute text. Changes nothing.
#include "framework/aop/IMessageHandler.h"

class TestMessageHandler : public Qv::Aop::IMessageHandler {
    ENG_CLASS(TestMessageHandler, Qv::Aop::IMessageHandler)
    TestMessageHandler();

    void SyncPreprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg) override;
    void SyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg, std::shared_ptr<Qv::Aop::IMessage>& result) override;
    void AyncPreprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg) override;
    void AyncPostprocess(const std::shared_ptr<Qv::Aop::IMessage>& msg, std::shared_ptr<Qv::Aop::IMessageCtrl>& control) override;
};
