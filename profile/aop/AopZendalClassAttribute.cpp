/*
 * Logs the bare event, then one that describes the written object, even when LogOnce holds the
 * first back.
 */
#include "profile/aop/AopZendalClassAttribute.h"

#include <algorithm>

#include "engine/analytics/Analytics.h"

namespace Qv::Aop {

void AopZendalClassAttribute::LogEvent(const std::any& value) const {
    AopZendalAttribute::LogEvent(value);
    eng::Analytics::Params params;
    eng::ObjectView view = eng::ObjectView::FromAny(value);
    for (const eng::TypeInfo* t = view.type; t; t = t->base)
        for (const auto& f : t->fields) {
            if (f.isProperty || !f.isPublic()) continue;
            // The walk starts at the most derived type, so a name already present hides the base's
            // field.
            if (std::any_of(params.begin(), params.end(), [&](const auto& p) { return p.first == f.name; })) continue;
            params.emplace_back(f.name, view.Text(f));
        }
    eng::Analytics::logEvent(Key, params);
}

}  // namespace Qv::Aop
