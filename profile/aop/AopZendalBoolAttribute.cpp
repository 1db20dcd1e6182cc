/*
 * Logs the bare event first, then the valued one, which LogOnce does not limit.
 */
#include "profile/aop/AopZendalBoolAttribute.h"

#include "engine/analytics/Analytics.h"

namespace Qv::Aop {

void AopZendalBoolAttribute::LogEvent(const std::any& value) const {
    AopZendalAttribute::LogEvent(value);
    eng::Analytics::logEvent(Key, {{Key, eng::AnyToText(value)}});
}

}  // namespace Qv::Aop
