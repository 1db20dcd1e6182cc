#pragma once
// The source tree and asset root of the build, read at run time so that the
// test sources themselves carry no absolute paths.

namespace td::test {
const char* sourceRoot();
const char* assetRoot();
}  // namespace td::test

#define TD_SOURCE_ROOT (::td::test::sourceRoot())
#define TD_ASSET_ROOT (::td::test::assetRoot())
