// Shared main of every test binary: assets come from the source tree, saved data
// goes to a fresh temporary folder, the log stays quiet unless a test fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "tests/support/Roots.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    auto dir = std::filesystem::temp_directory_path() / ("tumbledash-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Paths::setDataDir(dir);
    eng::Paths::setAssetRoot(TD_ASSET_ROOT);
    eng::Log::setStderr(std::getenv("TD_LOG") != nullptr);
    int rc = RUN_ALL_TESTS();
    std::filesystem::remove_all(dir);
    return rc;
}
