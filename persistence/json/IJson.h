#pragma once
#include <string>

namespace Qv::Datas::Json {

// A parser interface that nothing implements.
class IJson {
public:
    virtual ~IJson() = default;
    virtual void Parse(const std::string& json) = 0;
};

}  // namespace Qv::Datas::Json
