#pragma once
// The source tree and asset root of the build, read at run time so that the
// test sources themselves carry no absolute paths.
#include <filesystem>
#include <string>

namespace td::test {
const char* sourceRoot();
const char* assetRoot();

// A scratch folder private to the running test of this process: the prefix, the
// process id and the test's name ("Suite/Name/3" flattened to one path part, so
// that removing the folder leaves nothing behind).
std::filesystem::path scratchDir(const std::string& prefix);
}  // namespace td::test

#define TD_SOURCE_ROOT (::td::test::sourceRoot())
#define TD_ASSET_ROOT (::td::test::assetRoot())
