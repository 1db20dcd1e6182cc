// Obstacle snapshots: what a capture holds, what a restore puts back (positions,
// rotations, bodies and each kind's own timers and flags), and that every obstacle
// kind of a level is back at its snapshot after a respawn and after a restart.
#include <string>

#include "engine/ObjectBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "level/obstacles/BalanceBeam.h"
#include "level/obstacles/MovePlatformReset.h"
#include "level/obstacles/Pitfall.h"
#include "level/obstacles/Reset.h"
#include "level/obstacles/SO_Ball.h"
#include "level/obstacles/SwingBoard.h"
#include "level/obstacles/movedimian.h"
#include "tests/level/LevelFixture.h"

namespace {

using eng::Vector3;

// Builds small object trees from JSON text and compares poses by distance, within a tolerance. The
// level tests further down reuse the same comparisons.
class SnapshotTest : public LevelTest {
protected:
    // The null parent makes the node a root, so its position in the JSON is a world position,
    // while the positions of its children are offsets from it.
    eng::GameObject* Build(const std::string& node) {
        return eng::ObjectBuilder::BuildNode(eng::Json::parse(node), "snapshot", nullptr);
    }
    static float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
    // Rotations compared by what they do to a vector.
    static float Turn(const eng::Transform* t, const Vector3& euler) {
        // Returns the distance between the vector as turned by each rotation. A quaternion and its
        // negation turn a vector alike, so they count as equal here. The vector lies on no
        // coordinate axis, so a turn about x, y or z moves it: 45 degrees about z shifts it by 2 *
        // sqrt(5) * sin(22.5 degrees), about 1.71, far above the tolerances used.
        return glm::length(t->rotation() * Vector3{1, 2, 3} - eng::Math::Euler(euler) * Vector3{1, 2, 3});
    }
};

TEST_F(SnapshotTest, HoldsAWholeSubtreeOfAnySizeAndRestoresItAnyNumberOfTimes) {
    Open("Loading");
    // A chain of 40 objects, deeper than a fixed array of 30 could hold.
    std::string node = R"({"name": "O0", "components": [{"type": "Reset"}])";
    // Each pass opens one object and its children array and leaves both open, so O1 sits in O0, O2
    // in O1 and so on to O39.
    for (int i = 1; i < 40; ++i)
        node += R"(, "children": [{"name": "O)" + std::to_string(i) + R"(", "position": [1, 0, 0])";
    // Closes the 39 nested objects and their arrays; the brace added after the loop closes O0.
    for (int i = 1; i < 40; ++i) node += "}]";
    node += "}";
    eng::GameObject* root = Build(node);
    // The capture has not run yet when Build returns. One step lets it happen, and num then counts
    // the root and its 39 descendants.
    run().Step(1);
    auto* r = root->GetComponent<Reset>();
    ASSERT_EQ(r->num, 40);
    eng::Transform* last = root->transform();
    while (last->childCount() > 0) last = last->GetChild(0);
    EXPECT_EQ(r->tt.back().get(), last);  // depth first, parents before children

    root->transform()->setPosition({0, 5, 0});
    // Set after the root has moved, as this is a world position: moving the root later would carry
    // the last link along with it.
    last->setPosition({0, 0, 0});
    last->setEulerAngles({0, 0, 30});
    r->doit();
    // A second restore in a row must give the same result, so a restore may not use up or alter
    // what was captured.
    r->doit();
    EXPECT_LT(Distance(root->transform()->position(), {0, 0, 0}), 1e-4f);
    // 39 links, each 1 along x from a root at the origin, put the last one at x = 39. The
    // tolerance is wider than the root's because rounding can add up along the chain.
    EXPECT_LT(Distance(last->position(), {39, 0, 0}), 1e-3f);
    EXPECT_LT(Turn(last, {0, 0, 0}), 1e-4f);
}

TEST_F(SnapshotTest, SkipsDestroyedObjectsAndStopsFallingBodies) {
    Open("Loading");
    eng::GameObject* root = Build(R"({"name": "Group", "components": [{"type": "Reset"}], "children": [
        {"name": "Gone", "position": [1, 0, 0]},
        {"name": "Box", "position": [2, 0, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
        {"name": "Kinematic", "position": [3, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true}]}]})");
    auto* r = root->GetComponent<Reset>();
    r->doit();  // before the capture: nothing to do
    run().Step(1);
    // Group, Gone, Box and Kinematic make four.
    ASSERT_EQ(r->num, 4);
    // Destroyed at once and not at the end of a frame, so the restore below meets a captured entry
    // whose object no longer exists.
    eng::DestroyImmediate(root->transform()->Find("Gone")->gameObject());
    run().Step(20);  // the box falls
    eng::Transform* box = root->transform()->Find("Box");
    ASSERT_LT(box->position().y, -0.1f);
    r->doit();
    EXPECT_LT(Distance(box->position(), {2, 0, 0}), 1e-4f);
    // The position alone would not do: a body that kept its falling speed would drop on from the
    // restored place.
    EXPECT_EQ(box->gameObject()->GetComponent<eng::Rigidbody>()->velocity(), (Vector3{0, 0, 0}));
}

TEST_F(SnapshotTest, FallenPiecesHangAgainAndBallsHangWithoutGravity) {
    Open("Loading");
    eng::GameObject* group = Build(R"({"name": "Group", "components": [{"type": "FloatPlatformReset"}], "children": [
        {"name": "Piece", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]})");
    eng::GameObject* balls =
        Build(R"({"name": "Balls", "position": [5, 0, 0], "components": [{"type": "BallReset"}], "children": [
        {"name": "Ball", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}]}]})");
    run().Step(1);
    auto* piece = group->transform()->Find("Piece")->gameObject()->GetComponent<eng::Rigidbody>();
    auto* ball = balls->transform()->Find("Ball")->gameObject()->GetComponent<eng::Rigidbody>();
    // Releases both bodies by hand, each through the setting that held it up: the piece was
    // kinematic, the ball had no gravity.
    piece->setIsKinematic(false);
    ball->setUseGravity(true);
    run().Step(10);
    ASSERT_LT(piece->transform()->position().y, -0.1f);
    ASSERT_LT(ball->transform()->position().y, -0.1f);
    // GetComponent finds the FloatPlatformReset and the BallReset through their base type Reset,
    // so the test needs neither of their headers.
    group->GetComponent<Reset>()->doit();
    balls->GetComponent<Reset>()->doit();
    EXPECT_TRUE(piece->isKinematic());
    EXPECT_FALSE(ball->useGravity());
    // Further steps show that the restore lasts. A piece still dynamic would fall again, and a
    // ball that kept its speed would drift away even without gravity.
    run().Step(10);
    EXPECT_LT(Distance(piece->transform()->position(), {0, 0, 0}), 1e-4f);
    EXPECT_LT(Distance(ball->transform()->position(), {5, 0, 0}), 1e-4f);
}

// A level body holding one obstacle of each kind, each under its snapshot.
class LevelSnapshotTest : public SnapshotTest {
protected:
    // Writes the level body before a test opens it. ExpectAtSnapshot repeats the poses and times
    // given here, such as 45 degrees for Board and 40 for SO_Ball, so the two have to change
    // together.
    void SetUp() override {
        SnapshotTest::SetUp();
        Write("Resources/Scenes/1/lv_1.prefab.json", R"({"name": "lv_1",
          "components": [{"type": "Attribute", "Length": 50, "start": {"ref": "First"}, "end": {"ref": "Last"}}],
          "children": [
            {"name": "First", "components": [{"type": "PlatForm"}]},
            {"name": "Last", "position": [-48, 0, 0], "components": [{"type": "PlatForm"}]},
            {"name": "Board", "position": [-20, 5, 0], "rotation": [0, 0, 45],
             "components": [{"type": "SwingBoard", "leftMaxAngle": 45, "rightMaxAngle": 45, "time": 1}, {"type": "SwingBoardReset"}]},
            {"name": "BallHolder", "position": [-22, 5, 0], "components": [{"type": "So_BallReset"}],
             "children": [{"name": "SO_Ball", "rotation": [40, 0, 0],
                           "components": [{"type": "SO_Ball", "leftMaxAngle": 45, "rightMaxAngle": 45, "time": 1}]}]},
            {"name": "Pitfall", "position": [-24, 0, 0],
             "components": [{"type": "Pitfall", "wait_time": 0.5, "down_time": 3}, {"type": "PitfallReset"}]},
            {"name": "Beam", "position": [-26, 0, 0],
             "components": [{"type": "BoxCollider", "size": [4, 0.2, 1]}, {"type": "BalanceBeam"}, {"type": "BalanceBeamReset"}]},
            {"name": "Shuttle", "position": [-28, 0, 0],
             "components": [{"type": "movedimian", "end_x": 8, "wait_time": 0.5}, {"type": "MovePlatformReset"}]},
            {"name": "Column", "position": [-30, 0, 0],
             "components": [{"type": "RevolveColumn", "time": 1, "wait_time": 0.25}, {"type": "Reset"}]},
            {"name": "Circle", "position": [-32, 0, 0],
             "components": [{"type": "Circlemove", "cost_time": 1, "pp": [[-42, 0, 0], [-38, 0, 0], [-38, 4, 0]]}, {"type": "Reset"}]},
            {"name": "Finish", "position": [-45, 1, 0],
             "components": [{"type": "BoxCollider", "size": [1, 4, 4], "isTrigger": true}, {"type": "Win"}, {"type": "Winreset"}]}
          ]})");
    }
    // The name may be a path, as in BallHolder/SO_Ball. Each call looks the object up again, so no
    // pointer is kept across a respawn or restart.
    eng::Transform* Part(const std::string& name) { return run().Find("lv_1(Clone)/" + name)->transform(); }
    // The level body stands 10 along the run, behind the start platform.
    static Vector3 InLevel(Vector3 p) { return p + Vector3{-10, 0, 0}; }

    // The trace adds "respawn" or "restart" to a failure message, since both go through the same
    // checks.
    void ExpectAtSnapshot(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_LT(Turn(Part("Board"), {0, 0, 45}), 1e-4f);
        EXPECT_FALSE(Part("Board")->gameObject()->GetComponent<SwingBoard>()->zuo);
        EXPECT_LT(Turn(Part("BallHolder/SO_Ball"), {40, 0, 0}), 1e-4f);
        EXPECT_FALSE(Part("BallHolder/SO_Ball")->gameObject()->GetComponent<SO_Ball>()->zuo);
        auto* trap = Part("Pitfall")->gameObject()->GetComponent<Pitfall>();
        EXPECT_LT(Turn(Part("Pitfall"), {0, 0, 0}), 1e-4f);
        EXPECT_EQ(trap->t, 0);
        EXPECT_EQ(trap->wt, 0);
        // Play leaves t at 15, so a zero here shows that the restore reached the component and not
        // just the transform.
        EXPECT_EQ(Part("Beam")->gameObject()->GetComponent<BalanceBeam>()->t, 0);
        EXPECT_LT(Turn(Part("Beam"), {0, 0, 0}), 1e-4f);
        // The shuttle is captured where its set-up placed it: 8 along the run, with
        // its first leg's speed and timers.
        auto* shuttle = Part("Shuttle")->gameObject()->GetComponent<movedimian>();
        // The prefab puts the shuttle at -28 and its end_x is 8, which gives -36 in the level
        // body. InLevel takes off another 10, so the world x is -46.
        EXPECT_LT(Distance(Part("Shuttle")->position(), InLevel({-36, 0, 0})), 1e-4f);
        // The positive x speed points from -36 back toward the -28 of the prefab.
        EXPECT_EQ(shuttle->speed, (Vector3{4, 0, 0}));
        EXPECT_EQ(shuttle->tt, 0);
        EXPECT_EQ(shuttle->wt, 0.5f);
        EXPECT_LT(Turn(Part("Column"), {0, 0, 0}), 1e-4f);
        // -32 in the level body is -42 in the world, the same as the first point of pp in the
        // prefab.
        EXPECT_LT(Distance(Part("Circle")->position(), InLevel({-32, 0, 0})), 1e-4f);
    }
    // Half a second of play moves every obstacle off its snapshot.
    void Play() {
        run().Step(6);
        // These checks guard the test itself: an obstacle that had never moved would pass
        // ExpectAtSnapshot without any restore.
        EXPECT_GT(Turn(Part("Board"), {0, 0, 45}), 0.1f);
        EXPECT_GT(Distance(Part("Shuttle")->position(), InLevel({-36, 0, 0})), 0.1f);
        EXPECT_GT(Distance(Part("Circle")->position(), InLevel({-32, 0, 0})), 0.1f);
        EXPECT_GT(Turn(Part("Pitfall"), {0, 0, 0}), 0.1f);
        EXPECT_GT(Turn(Part("Column"), {0, 0, 0}), 0.1f);
        // The beam is disturbed by hand, so the test needs no runner standing on it. The values 15
        // and 10 only have to differ from the zeros of the snapshot.
        Part("Beam")->gameObject()->GetComponent<BalanceBeam>()->t = 15;
        Part("Beam")->setEulerAngles({0, 0, 10});
    }
};

TEST_F(LevelSnapshotTest, EveryObstacleIsBackAtItsSnapshotAfterARespawnAndAfterARestart) {
    Open("Playing");
    // One for each of the eight parts that carry a reset component; First and Last have none.
    ASSERT_EQ(game()->resets.size(), 8u);  // with the finish line's
    Touch();
    Play();
    player()->Relive();
    ExpectAtSnapshot("respawn");
    // Moves everything again, so that the restart has something to undo and does not just find the
    // result of the respawn.
    Play();
    game()->gameRestart();
    ExpectAtSnapshot("restart");
}

}  // namespace
