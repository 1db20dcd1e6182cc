#pragma once
#include <string>

#include "engine/TypeRegistry.h"

namespace Qv::Aop {

// A marker for properties.
class AopPropertyAttribute : public eng::Annotation {
public:
    explicit AopPropertyAttribute(std::string test = {}) : Test(std::move(test)) {}
    std::string Test;
};

}  // namespace Qv::Aop
