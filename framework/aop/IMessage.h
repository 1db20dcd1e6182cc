#pragma once
// What passes through a chain of message sinks: a call message on the way in, a
// result message on the way out.
namespace Qv::Aop {

class IMessage {
public:
    virtual ~IMessage() = default;
};

}  // namespace Qv::Aop
