#pragma once
// The framework's rating and further-games calls. Not guarded: a failing host call
// reaches the caller.
#include <string>

namespace Qv::Platforms {

class AppHelper {
public:
    static void Rate(const std::string& packageName);
    static void MoreGames();
};

}  // namespace Qv::Platforms
