/*
 * Logs the bare event, then one with the value reduced to a range label.
 */
#include "profile/aop/AopZendalIntAttribute.h"

#include "engine/analytics/Analytics.h"

namespace Qv::Aop {

std::string AopZendalIntAttribute::RangeLabel(int value) const {
    if (Range.empty()) return "0";
    for (size_t i = 0; i < Range.size(); ++i) {
        // With Range {10, 20}, 5 gives "10-", 10 gives "10~20" and 20 gives "20+".
        if (value >= Range[i]) continue;
        if (i == 0) return std::to_string(Range[0]) + "-";
        return std::to_string(Range[i - 1]) + "~" + std::to_string(Range[i]);
    }
    return std::to_string(Range.back()) + "+";
}

void AopZendalIntAttribute::LogEvent(const std::any& value) const {
    AopZendalAttribute::LogEvent(value);
    eng::Analytics::logEvent(Key, {{Key, RangeLabel(std::any_cast<int>(value))}});
}

}  // namespace Qv::Aop
