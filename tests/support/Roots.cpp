/*
 * Hands the paths fixed by the build's two macros to tests at run time, and names a per-test
 * scratch folder without creating it.
 */
#include "tests/support/Roots.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

namespace td::test {
const char* sourceRoot() {
    return TD_BUILD_SOURCE_ROOT;
}
const char* assetRoot() {
    return TD_BUILD_ASSET_ROOT;
}

std::filesystem::path scratchDir(const std::string& prefix) {
    std::string name = prefix + "-" + std::to_string(::getpid());
    // Outside a running test this is null, and the name stops at the process id.
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += "-";
        name += info->name();
    }
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() / name;
}
}  // namespace td::test
