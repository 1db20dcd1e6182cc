#pragma once
#include <stdexcept>
#include <string>

namespace JsonPellam {

// A required argument was absent (a null object, a JSON text that gave no value).
class ArgumentNullError : public std::invalid_argument {
public:
    ArgumentNullError(std::string paramName, const std::string& message)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace JsonPellam
