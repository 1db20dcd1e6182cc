// Obstacle data that the laws cannot run with (zero durations, a car that would
// never come back, an empty path) is refused when it loads, naming the file, the
// object and the key; an override may mend a template's value. The content rules
// checker names each broken rule with its object.
#include <string>
#include <vector>

#include "engine/ObjectBuilder.h"
#include "engine/Resources.h"
#include "level/obstacles/ObstacleRules.h"
#include "tests/level/LevelFixture.h"

namespace {

// One refused obstacle. Its node must be named "Obstacle", since the test looks for that path in
// the message, and `key` is the JSON key the message has to quote.
struct BadData {
    const char* node;
    const char* key;
};

// Serves both the parameterised test and the plain ones below; GetParam may be called only in the
// former.
class ObstacleDataTest : public LevelTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(ObstacleDataTest, IsRefusedNamingTheObjectAndTheKey) {
    const BadData& c = GetParam();
    Open("Loading");
    // Nesting the obstacle two levels down makes the test demand the full path, not just the
    // object's own name.
    const std::string node =
        std::string(R"({"name": "Level", "children": [{"name": "Piece", "children": [)") + c.node + "]}]}";
    // Caught by hand rather than with EXPECT_THROW, because the text of the error is what matters
    // here.
    try {
        eng::ObjectBuilder::BuildNode(eng::Json::parse(node), "lv_test.json", nullptr);
        ADD_FAILURE() << "accepted: " << c.node;
    } catch (const eng::DataError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("lv_test.json"), std::string::npos) << what;
        EXPECT_NE(what.find("Level/Piece/Obstacle"), std::string::npos) << what;
        // The quotes are part of the search, so a message about "wait_time" does not pass for one
        // about "time".
        EXPECT_NE(what.find(std::string("\"") + c.key + "\""), std::string::npos) << what;
    }
}

// Some rows leave a needed key out, others give it a value the motion cannot use. The second Car
// row supplies wait_time so that speed is what remains wrong: [0, 1, 0] has no part along x, and
// the car would never cover its end_x of 10. Rows have no names and are reported by index, so
// inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleDataTest,
    ::testing::Values(
        BadData{R"({"name": "Obstacle", "components": [{"type": "Car", "end_x": 10}]})", "wait_time"},
        BadData{
            R"({"name": "Obstacle", "components": [{"type": "Car", "end_x": 10, "wait_time": 1, "speed": [0, 1, 0]}]})",
            "speed"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "movedimian", "time": 0}]})", "time"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "movedimian", "end_x": -4}]})", "end_x"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "movedimian", "end_x": 4, "speed": [-2, 0, 0]}]})",
                "speed"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "movedimian2", "time": 0}]})", "time"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "Circlemove", "pp": [[0, 0, 0], [1, 0, 0]]}]})",
                "cost_time"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "Circlemove", "cost_time": 1}]})", "pp"},
        BadData{
            R"({"name": "Obstacle", "components": [{"type": "SwingBoard", "leftMaxAngle": 30, "rightMaxAngle": 30}]})",
            "time"},
        BadData{
            R"({"name": "Obstacle", "components": [{"type": "SO_Ball", "leftMaxAngle": 30, "rightMaxAngle": 30, "time": 0}]})",
            "time"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "RevolveColumn2", "time": 0, "wait_time": 1}]})",
                "time"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "Pitfall", "time": 0}]})", "time"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "PO_UpDown", "secInterval": 1}]})", "speed"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "PullCube", "speed": 0}]})", "speed"},
        BadData{R"({"name": "Obstacle", "components": [{"type": "RopeScripte"}]})", "time"}));

TEST_F(ObstacleDataTest, AnOverrideMendsATemplateValue) {
    Open("Loading");
    Write("Resources/Obstacles/Car.prefab.json", R"({"name": "Car", "components": [{"type": "Car", "end_x": 10}]})");
    // Loading succeeds although wait_time is missing: a template is not checked until it is
    // validated or built.
    auto t = eng::Resources::Load<eng::Template>("Obstacles/Car");
    ASSERT_TRUE(t);
    // Shows that the template is unusable by itself, so the build below can succeed only through
    // its patch. The check thus applies to the merged fields, not to the template's own.
    EXPECT_THROW(eng::ObjectBuilder::Validate(*t), eng::DataError);
    const auto mended = eng::Json::parse(R"({"template": "Obstacles/Car",
        "patches": [{"ref": "", "component": "Car", "fields": {"wait_time": 2}}]})");
    eng::GameObject* car = eng::ObjectBuilder::BuildNode(mended, "lv_test.json", nullptr);
    ASSERT_TRUE(car);
    eng::DestroyImmediate(car);
}

TEST_F(ObstacleDataTest, ContentRulesNameEachBrokenRule) {
    Open("Loading");
    // Every object here has to pass the load checks, or BuildNode would throw before the rules
    // ran. Limits of 40 and 30, for example, can be built but break a content rule.
    const auto node = eng::Json::parse(R"({"name": "Level", "children": [
        {"name": "Board", "components": [{"type": "SwingBoard", "leftMaxAngle": 40, "rightMaxAngle": 30, "time": 1}]},
        {"name": "Ball", "components": [{"type": "SO_Ball", "leftMaxAngle": 95, "rightMaxAngle": 95, "time": 1}]},
        {"name": "GoodBall", "components": [{"type": "SO_Ball", "leftMaxAngle": 60, "rightMaxAngle": 60, "time": 1}]},
        {"name": "Shuttle", "components": [{"type": "movedimian", "end_x": 4}]},
        {"name": "Trap", "rotation": [0, 30, 0], "components": [{"type": "Pitfall"}, {"type": "PitfallReset"}]},
        {"name": "Beam", "components": [{"type": "BalanceBeamReset"}]},
        {"name": "Hinge", "components": [{"type": "Pitfall"}],
         "children": [{"name": "Pitfall", "components": [{"type": "BoxCollider"}]}]}
    ]})");
    eng::GameObject* level = eng::ObjectBuilder::BuildNode(node, "lv_test.json", nullptr);
    const std::vector<std::string> broken = ObstacleRules::Check(*level);
    // Object and rule must occur in the same message. The colon ends the path, so a message about
    // Level/Hinge/Pitfall is not taken for one about Level/Hinge.
    auto has = [&](const std::string& object, const std::string& rule) {
        for (const std::string& b : broken)
            if (b.find(object + ":") != std::string::npos && b.find(rule) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Level/Board", "equal limits"));
    EXPECT_TRUE(has("Level/Ball", "below 90"));
    EXPECT_FALSE(has("Level/GoodBall", ""));
    EXPECT_TRUE(has("Level/Shuttle", "MovePlatformReset"));
    EXPECT_TRUE(has("Level/Trap", "unrotated"));
    // Trap breaks two rules at once, being turned 30 degrees and having no child to act as its
    // leaf, and each must be reported.
    EXPECT_TRUE(has("Level/Trap", "named \"Pitfall\""));
    EXPECT_FALSE(has("Level/Hinge", ""));  // its leaf carries the name and the collider
    EXPECT_TRUE(has("Level/Beam", "without a BalanceBeam"));
    // Board, Ball, Shuttle and Beam give one message each and Trap gives two, 4 + 2 = 6. The exact
    // count makes any surplus message fail, including one about an object that keeps the rules.
    EXPECT_EQ(broken.size(), 6u) << ::testing::PrintToString(broken);
    eng::DestroyImmediate(level);
}

}  // namespace
