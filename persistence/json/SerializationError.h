#pragma once
#include <stdexcept>

namespace Qv::Datas::Json {

// A type not marked serialisable, bytes that form no serialised object, or an
// object of another type than the one asked for.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Qv::Datas::Json
