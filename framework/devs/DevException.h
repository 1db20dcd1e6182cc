#pragma once
// The framework's own error type, for callers that want one; it adds an optional
// inner error to the message.
#include <exception>
#include <stdexcept>
#include <string>

namespace Qv::Devs {

class DevException : public std::runtime_error {
public:
    explicit DevException(const std::string& message) : std::runtime_error(message) {}
    DevException(const std::string& message, std::exception_ptr inner) : std::runtime_error(message), inner_(std::move(inner)) {}

    // The error this one wraps; empty when there is none.
    const std::exception_ptr& inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};

}  // namespace Qv::Devs
