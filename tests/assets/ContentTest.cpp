// Every data file under assets/ is read the way the game reads it: each template
// and scene is built (and thrown away) so that unknown types, unknown fields, bad
// values and dangling references fail here, with the file and key named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/ObjectBuilder.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// The size test comes first: for a shorter string the subtraction would wrap around to a huge
// position.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ContentTest, EveryTemplateBuilds) {
    eng::Engine engine;
    const fs::path root = eng::Resources::root();
    ASSERT_TRUE(fs::is_directory(root)) << root;
    int checked = 0;
    // The walk covers subdirectories too, so a new template is checked without being listed here.
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        std::string p = entry.path().generic_string();
        if (!entry.is_regular_file() || !EndsWith(p, ".prefab.json")) continue;
        std::string rel = fs::relative(entry.path(), root).generic_string();
        // Resource paths carry no extension: ui/box.prefab.json is loaded as ui/box.
        rel.resize(rel.size() - std::string(".prefab.json").size());
        SCOPED_TRACE(rel);
        std::shared_ptr<eng::Asset> a;
        // An exception is recorded as a failure of this file and the loop goes on, so one run
        // reports every broken template.
        try {
            a = eng::Resources::LoadOrThrow(rel, eng::Template::StaticType());
            eng::ObjectBuilder::Validate(static_cast<const eng::Template&>(*a));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        ++checked;
    }
    // Validation must leave nothing behind: an object still in the active scene means a built
    // template was not fully removed.
    EXPECT_EQ(engine.activeScene()->objectCount(), 0u);
    // The number goes into the test report; files that failed are counted as well.
    RecordProperty("templates", checked);
}

TEST(ContentTest, EverySceneBuildsAndIsListed) {
    eng::Engine engine;
    const fs::path dir = eng::Paths::assetRoot() / "scenes";
    const auto& build = engine.buildScenes();
    for (auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // build.json is the list of scenes, not a scene.
        if (!EndsWith(name, ".json") || name == "build.json") continue;
        // Cuts the five characters of .json, so Playing.json is looked up as Playing.
        std::string scene = name.substr(0, name.size() - 5);
        SCOPED_TRACE(scene);
        // An unlisted scene fails here but is still validated below, so both kinds of error show
        // in one run.
        EXPECT_NE(std::find(build.begin(), build.end(), scene), build.end()) << "not in build.json";
        try {
            eng::ObjectBuilder::ValidateScene(eng::ObjectBuilder::ReadSceneFile(scene), scene);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(ContentTest, EveryJsonFileParses) {
    // Starts at the asset root and takes any .json file, so it also reaches files that are neither
    // templates nor scenes. It checks syntax only; fields and references are left to the tests
    // above.
    for (auto& entry : fs::recursive_directory_iterator(eng::Paths::assetRoot())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        try {
            eng::Json parsed = eng::Json::parse(in);
            EXPECT_FALSE(parsed.is_discarded()) << entry.path();
        } catch (const std::exception& e) {
            ADD_FAILURE() << entry.path() << ": " << e.what();
        }
    }
}

}  // namespace
