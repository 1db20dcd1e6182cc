#pragma once
#include "profile/aop/AopZendalAttribute.h"

namespace Qv::Aop {

// Adds the event with one parameter per public field (instance and static, own
// first, then the bases') of the written object: field name = the value's text. A
// field name that occurs twice is reported once, as the most derived field.
class AopZendalClassAttribute : public AopZendalAttribute {
public:
    using AopZendalAttribute::AopZendalAttribute;
    void LogEvent(const std::any& value) const override;
};

}  // namespace Qv::Aop
