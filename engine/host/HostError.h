#pragma once
// A host call that failed: no host, no such method, a result of the wrong type or
// the host's own failure.
#include <stdexcept>
#include <string>

namespace eng {

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
