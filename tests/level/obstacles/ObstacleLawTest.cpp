// Each obstacle kind moves by its law: a table of positions or rotations at given
// times, for an obstacle built alone in an empty scene (no level controller, so it
// neither waits for the first touch nor stands still for a replay). Frames are
// 0.25 s; a rest ends in the frame whose time completes it, and that frame already
// moves.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ObjectBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/obstacles/Circlemove.h"
#include "level/obstacles/SwingLaw.h"
#include "tests/level/LevelFixture.h"

namespace {

using eng::Vector3;

struct Sample {
    float at;       // seconds after the obstacle's first frame
    Vector3 value;  // world position, or world Euler angles for a rotation
};

struct LawCase {
    const char* name;
    const char* node;  // the obstacle, an object node at the origin
    bool rotation;     // samples are rotations (else positions)
    std::vector<Sample> samples;
    float tolerance = 1e-3f;
};

std::ostream& operator<<(std::ostream& os, const LawCase& c) {
    return os << c.name;
}

std::string Text(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

const std::vector<LawCase> kLaws = {
    // L = R = 45, 1 s from a limit to the middle: a = 90, maxSpeed = 90.
    {"SwingBoardFromItsLeftLimit",
     R"({"name": "Board", "rotation": [0, 0, 45],
         "components": [{"type": "SwingBoard", "leftMaxAngle": 45, "rightMaxAngle": 45, "time": 1}]})",
     true,
     {{0.5f, {0, 0, 33.75f}},
      {1, {0, 0, 0}},
      {1.25f, {0, 0, -19.6875f}},
      {1.5f, {0, 0, -33.75f}},
      {2, {0, 0, -45}},
      {2.25f, {0, 0, -42.1875f}},
      {3, {0, 0, 0}}}},
    {"SwingBoardStartedBeyondALimitSwingsFromIt",
     R"({"name": "Board", "rotation": [0, 0, 60],
         "components": [{"type": "SwingBoard", "leftMaxAngle": 45, "rightMaxAngle": 45, "time": 1, "zuo": true}]})",
     true,
     {{0.5f, {0, 0, 33.75f}}, {1, {0, 0, 0}}, {2, {0, 0, -45}}}},
    {"PendulumBallSwingsAboutX",
     R"({"name": "Ball", "rotation": [45, 0, 0],
         "components": [{"type": "SO_Ball", "leftMaxAngle": 45, "rightMaxAngle": 45, "time": 1}]})",
     true,
     {{0.5f, {33.75f, 0, 0}}, {1, {0, 0, 0}}, {2, {-45, 0, 0}}},
     0.01f},
    // 0.5 sweeps a second over L + R = 60: 30 degrees a second, reversing past +30.
    {"FreeSwingAtConstantSpeed",
     R"({"name": "Swing", "components": [{"type": "SP_Swing3", "speed": 0.5, "leftMaxAngle": 30, "rightMaxAngle": 30}]})",
     true,
     {{0.5f, {0, 0, 15}}, {1, {0, 0, 30}}, {2, {0, 0, 0}}, {3, {0, 0, -30}}},
     0.05f},
    {"RevolvingColumnRestsThenTurnsAndBack",
     R"({"name": "Column", "components": [{"type": "RevolveColumn", "time": 1, "wait_time": 1}]})",
     true,
     {{0.5f, {0, 0, 0}},
      {1, {0, 0, 22.5f}},
      {1.5f, {0, 0, 67.5f}},
      {1.75f, {0, 0, 90}},
      {2.5f, {0, 0, 90}},
      {3, {0, 0, 45}},
      {3.5f, {0, 0, 0}}}},
    {"RevolvingColumnWithoutRestTurnsBackAndForth",
     R"({"name": "Column", "components": [{"type": "RevolveColumn", "time": 1, "wait_time": 0}]})",
     true,
     {{0.5f, {0, 0, 45}}, {1, {0, 0, 90}}, {1.5f, {0, 0, 45}}, {2, {0, 0, 0}}}},
    {"RevolvingColumnAboutX",
     R"({"name": "Column", "components": [{"type": "RevolveColumn2", "time": 1, "wait_time": 1}]})",
     true,
     {{0.5f, {0, 0, 0}}, {1.5f, {-22.5f, 0, 0}}, {1.75f, {0, 0, 0}}, {3, {-45, 0, 0}}, {3.5f, {-90, 0, 0}}}},
    {"SpinnerTurnsAboutItsLocalAxes",
     R"({"name": "Spin", "components": [{"type": "zhangai", "speed": [0, 0, 0.25]}]})",
     true,
     {{0.5f, {0, 0, 45}}, {1, {0, 0, 90}}}},
    {"SpinnerAddsToItsWorldAngles",
     R"({"name": "Spin", "components": [{"type": "zhangai2", "speed": [0, 0.25, 0]}]})",
     true,
     {{0.5f, {0, 45, 0}}, {1, {0, 90, 0}}}},
    // end_x 8 and no speed: placed 8 along the run, back to its place at 4 a second.
    {"ShuttleRunsBackToItsPlaceThenRestsAndReturns",
     R"({"name": "Shuttle", "components": [{"type": "movedimian", "end_x": 8, "wait_time": 1}, {"type": "MovePlatformReset"}]})",
     false,
     {{1, {-4, 0, 0}}, {2, {0, 0, 0}}, {2.75f, {0, 0, 0}}, {3.5f, {-3, 0, 0}}}},
    {"BigShuttleStartsTwoShortOfItsPlace",
     R"({"name": "Shuttle", "components": [{"type": "movedimian", "end_x": 8, "big": true, "wait_time": 1}, {"type": "MovePlatformReset"}]})",
     false,
     {{0.25f, {-1, 0, 0}}, {0.5f, {0, 0, 0}}, {1.25f, {0, 0, 0}}}},
    {"ShuttleWithEndPointsGoesFromStartToEnd",
     R"({"name": "Shuttle", "components": [{"type": "movedimian", "start": [1, 0, 0], "end": [5, 0, 0], "time": 2}, {"type": "MovePlatformReset"}]})",
     false,
     {{1, {3, 0, 0}}, {2, {5, 0, 0}}, {3, {3, 0, 0}}}},
    {"LiftRisesTwoUnitsToItsPlace",
     R"({"name": "Lift", "components": [{"type": "movedimian", "time": 1}, {"type": "MovePlatformReset"}, {"type": "Lift", "f": true}]})",
     false,
     {{0.5f, {0, -1, 0}}, {1, {0, 0, 0}}, {1.5f, {0, -1, 0}}}},
    {"OutAndBackMoverRestsGoesHoldsAndComesHome",
     R"({"name": "Mover", "components": [{"type": "movedimian2", "end": [2, 0, 0], "time": 1, "stay_time": 0.5, "wait_time": 1}]})",
     false,
     {{0.75f, {0, 0, 0}},
      {1.5f, {1.5f, 0, 0}},
      {2, {2, 0, 0}},
      {2.5f, {1, 0, 0}},
      {3.25f, {0, 0, 0}},
      {4.5f, {1, 0, 0}}}},
    {"OutAndBackMoverWithoutRestKeepsCycling",
     R"({"name": "Mover", "components": [{"type": "movedimian2", "end": [2, 0, 0], "time": 1}]})",
     false,
     {{1, {2, 0, 0}}, {2, {0, 0, 0}}, {2.5f, {1, 0, 0}}, {3, {2, 0, 0}}}},
    {"CarWaitsDrivesAndIsBackAtItsStart",
     R"({"name": "Car", "components": [{"type": "Car", "end_x": 10, "wait_time": 1}]})",
     false,
     {{0.5f, {0, 0, 0}},
      {1.5f, {-7.5f, 0, 0}},
      {1.75f, {-10, 0, 0}},
      {2, {0, 0, 0}},
      {3.25f, {-7.5f, 0, 0}},
      {3.5f, {-10, 0, 0}}}},
    {"CirclingObjectRunsItsPathOneSideASecond",
     R"({"name": "Circle", "components": [{"type": "Circlemove", "cost_time": 1,
                                           "pp": [[0, 0, 0], [4, 0, 0], [4, 4, 0], [0, 4, 0]]}]})",
     false,
     {{0.5f, {2, 0, 0}}, {1.5f, {4, 2, 0}}, {3.5f, {0, 2, 0}}, {4.25f, {1, 0, 0}}}},
    // Shut 2 s, opens in 0.5 s, open 1 s, shuts in 0.5 s: a 4 s cycle.
    {"TrapdoorOpensOnItsTimer",
     R"({"name": "Pitfall", "components": [{"type": "Pitfall"}]})",
     true,
     {{1, {0, 0, 0}},
      {2, {45, 0, 0}},
      {2.25f, {90, 0, 0}},
      {3.25f, {90, 0, 0}},
      {3.5f, {45, 0, 0}},
      {3.75f, {0, 0, 0}},
      {5.75f, {45, 0, 0}},
      {6, {90, 0, 0}}}},
    {"DoorOpensTheOtherWayWithANegativeFactor",
     R"({"name": "Door", "components": [{"type": "OpenDoor", "s": -1}]})",
     true,
     {{2.25f, {0, -90, 0}}, {3.25f, {0, -90, 0}}, {3.75f, {0, 0, 0}}}},
};

class ObstacleLawTest : public LevelTest, public ::testing::WithParamInterface<LawCase> {};

// A rotation compared by what it does to a vector, so that equal rotations with
// different Euler readings compare equal.
Vector3 Turned(const eng::Quaternion& q) {
    return q * Vector3{1, 2, 3};
}

TEST_P(ObstacleLawTest, MovesByItsLaw) {
    const LawCase& c = GetParam();
    Open("Loading");
    eng::GameObject* o = eng::ObjectBuilder::BuildNode(eng::Json::parse(c.node), "law", nullptr);
    float t = 0;
    for (const Sample& s : c.samples) {
        while (t < s.at - 1e-4f) {
            run().Step(1);
            t += kFrame;
        }
        if (c.rotation) {
            const Vector3 got = Turned(o->transform()->rotation()), want = Turned(eng::Math::Euler(s.value));
            EXPECT_NEAR(glm::length(got - want), 0, c.tolerance * 10)
                << "at " << s.at << " s: Euler " << Text(o->transform()->eulerAngles()) << ", expected "
                << Text(s.value);
        } else {
            const Vector3 got = o->transform()->position();
            EXPECT_NEAR(glm::length(got - s.value), 0, c.tolerance)
                << "at " << s.at << " s: " << Text(got) << ", expected " << Text(s.value);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ObstacleLawTest, ::testing::ValuesIn(kLaws),
                         [](const ::testing::TestParamInfo<LawCase>& i) { return std::string(i.param.name); });

TEST(SwingLawTest, FromRestAtALimitReachesTheMiddleInItsTime) {
    // The law itself: from rest at L the swing reaches the middle in `time`.
    const SwingLaw law{.L = 45, .R = 45, .a = 90, .maxSpeed = 90};
    float c = 45;
    bool zuo = false;
    for (int i = 0; i < 4; ++i) c = *law.Next(c, zuo, 0.25f);
    EXPECT_NEAR(c, 0, 1e-3f);
    // Past a limit the board's law has no value (it keeps its rotation), the ball's clamps.
    EXPECT_FALSE(law.Next(50, false, 0.25f));
    const SwingLaw ball{.L = 45, .R = 45, .a = 90, .maxSpeed = 90, .clampNegativeH = true};
    EXPECT_NEAR(*ball.Next(50, false, 0.25f), 45 - 90 * 0.0625f / 2, 1e-4f);
}

}  // namespace
