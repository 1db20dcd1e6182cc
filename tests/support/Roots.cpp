#include "tests/support/Roots.h"

namespace td::test {
const char* sourceRoot() { return TD_BUILD_SOURCE_ROOT; }
const char* assetRoot() { return TD_BUILD_ASSET_ROOT; }
}  // namespace td::test
