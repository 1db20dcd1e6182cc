#pragma once
// Values that travel with one call, from its call message to its result.
#include <any>
#include <map>
#include <string>

namespace Qv::Aop {

class LogicalCallContext {
public:
    std::map<std::string, std::any> data;
};

}  // namespace Qv::Aop
