#pragma once
#include <stdexcept>

namespace JsonPellam {

// A JSON value that the mapping cannot turn into the requested type at the top level.
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace JsonPellam
