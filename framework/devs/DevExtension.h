#pragma once
// Log from any object: DevExtension::Log(x, "..."). The object is not used, and the
// line carries this function's place.
#include <string_view>

#include "framework/Dev.h"

namespace Qv::Devs {

class DevExtension {
public:
    template <typename T>
    static void Log(const T& /*self*/, std::string_view message) {
        Dev::Log::D(message);
    }
};

}  // namespace Qv::Devs
