#pragma once
// Arguments and results of host calls: nothing, a 32-bit integer, a truth value or a text.
#include <cstdint>
#include <string>
#include <variant>

namespace eng {

using HostValue = std::variant<std::monostate, int32_t, bool, std::string>;

std::string describe(const HostValue& v);  // for logs: "none", "12", "true", "\"abc\""

}  // namespace eng
