#pragma once
// On a property bound by PrefMessageHandler: the stored key to use instead of the
// derived one, and the value read while nothing is stored.
#include <any>
#include <string>

#include "engine/TypeRegistry.h"

namespace Qv::Aop {

class AopPrefAttribute : public eng::Annotation {
public:
    explicit AopPrefAttribute(std::string key = {}, std::any defaultValue = {}) : Key(std::move(key)), DefaultValue(std::move(defaultValue)) {}
    std::string Key;
    std::any DefaultValue;
};

}  // namespace Qv::Aop
