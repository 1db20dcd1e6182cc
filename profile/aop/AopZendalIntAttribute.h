#pragma once
#include <string>
#include <vector>

#include "profile/aop/AopZendalAttribute.h"

namespace Qv::Aop {

// Adds the event with one parameter: Key = the range label of the written 32-bit
// integer over the ascending bounds of Range: "b0-" below the first bound,
// "b(i-1)~b(i)" from one bound up to the next, "bn+" from the last bound up; "0"
// without bounds. A value that is no 32-bit integer is std::bad_any_cast.
class AopZendalIntAttribute : public AopZendalAttribute {
public:
    explicit AopZendalIntAttribute(std::string key = {}, std::vector<int> range = {}, bool logOnce = false)
        : AopZendalAttribute(std::move(key), logOnce), Range(std::move(range)) {}

    void LogEvent(const std::any& value) const override;
    std::string RangeLabel(int value) const;

    std::vector<int> Range;
};

}  // namespace Qv::Aop
