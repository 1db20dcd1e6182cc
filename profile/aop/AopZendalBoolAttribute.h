#pragma once
#include "profile/aop/AopZendalAttribute.h"

namespace Qv::Aop {

// Adds the event with one parameter: Key = the written value's text ("True"/"False").
class AopZendalBoolAttribute : public AopZendalAttribute {
public:
    using AopZendalAttribute::AopZendalAttribute;
    void LogEvent(const std::any& value) const override;
};

}  // namespace Qv::Aop
