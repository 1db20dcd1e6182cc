#pragma once
#include <string>

#include "engine/TypeRegistry.h"

namespace Qv::Aop {

// A marker for methods.
class AopMethodAttribute : public eng::Annotation {
public:
    explicit AopMethodAttribute(std::string test = {}) : Test(std::move(test)) {}
    std::string Test;
};

}  // namespace Qv::Aop
