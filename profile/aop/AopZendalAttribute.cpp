/*
 * Logs the bare event, with an optional once-only limit.
 */
#include "profile/aop/AopZendalAttribute.h"

#include "engine/analytics/Analytics.h"
#include "engine/prefs/PrefStore.h"

namespace Qv::Aop {

bool AopZendalAttribute::Logged() const { return eng::PrefStore::global().getInt(Key, 0) == 1; }

void AopZendalAttribute::SetLogged(bool) const { eng::PrefStore::global().setInt(Key, 1); }

void AopZendalAttribute::LogEvent(const std::any&) const {
    if (LogOnce) {
        if (Logged()) return;
        // Marked before logging, so a stop in between loses the event rather than repeating it.
        // Attributes with the same Key share the mark.
        SetLogged(true);
    }
    eng::Analytics::logEvent(Key);
}

}  // namespace Qv::Aop
