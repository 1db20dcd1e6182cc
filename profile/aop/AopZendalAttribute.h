#pragma once
// On an intercepted property: each asynchronous write logs the analytics event Key.
// With LogOnce the bare event is logged once per install (marked by the integer 1
// under Key in the preference store). Derived kinds add a second event of the same
// name with a parameter taken from the written value.
#include <any>
#include <string>

#include "engine/TypeRegistry.h"

namespace Qv::Aop {

class AopZendalAttribute : public eng::Annotation {
public:
    explicit AopZendalAttribute(std::string key = {}, bool logOnce = false) : Key(std::move(key)), LogOnce(logOnce) {}

    // True when the once-only mark is stored.
    bool Logged() const;
    // Stores the mark, whatever the value.
    void SetLogged(bool value) const;

    virtual void LogEvent(const std::any& value) const;

    std::string Key;
    bool LogOnce;
};

}  // namespace Qv::Aop
