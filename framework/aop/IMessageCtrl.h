#pragma once
// The handle an asynchronous call returns once it has been handed over.
namespace Qv::Aop {

class IMessageCtrl {
public:
    virtual ~IMessageCtrl() = default;
    // Asks the call to stop within the given time; a call that has started runs on.
    virtual void Cancel(int msToCancel) = 0;
};

}  // namespace Qv::Aop
