#include <gtest/gtest.h>

#include "engine/TypeRegistry.h"

namespace {

// A type's module comes from the path its registration was compiled under, which
// may be relative to the build folder or outside the tree.
TEST(TypeModuleTest, TheModuleIsTheFolderOfTheFileWhateverFormItsPathTakes) {
    const struct {
        const char* file;
        const char* module;
    } cases[] = {
        {"../../tests/framework/aop/InterceptionTest.cpp", "framework_tests"},
        {"../../level/runner/CarController.cpp", "td_level"},
        {"./engine/Scene.cpp", "td_engine"},
        {"/somewhere/else/Scene.cpp", ""},
        {"Scene.cpp", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::detail::ModuleOfFile(c.file), c.module) << c.file;
}

}  // namespace
