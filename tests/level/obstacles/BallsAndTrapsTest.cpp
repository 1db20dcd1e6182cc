// Obstacles that act through physics, each alone in an empty scene: a trapdoor drops
// what stands on it, a floating group ignores ground but falls at any other touch,
// a ball that rolls off the level comes back, hanging balls drop at their trigger,
// and a rope sweeps its end.
#include <algorithm>
#include <string>

#include "engine/ObjectBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "level/obstacles/EndRope.h"
#include "level/obstacles/FloatPlatform.h"
#include "level/obstacles/RopeScripte.h"
#include "tests/level/LevelFixture.h"
#include "tests/level/obstacles/RopeRig.h"

namespace {

using eng::Vector3;

// Shared rig for tests that build obstacles from inline JSON: a test opens the "Loading" scene,
// builds its objects with Build, lets physics run with Seconds or Step, then looks the objects up
// by path and compares positions and body flags. The positions depend on the physics step, so the
// frame length is part of what each expected number assumes.
class BallsAndTrapsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Seconds divides by this same 0.02, so the two must change together. RopeTest sets
        // another frame length and therefore counts frames with Step instead.
        frameTime_ = 0.02f;
    }
    eng::GameObject* Build(const std::string& node) {
        return eng::ObjectBuilder::BuildNode(eng::Json::parse(node), "test", nullptr);
    }
    // The path must name an existing object, because the result of Find is used unchecked.
    eng::Rigidbody* Body(const std::string& path) { return run().Find(path)->GetComponent<eng::Rigidbody>(); }
    // Adding 0.5 rounds to the nearest frame. The cast alone truncates, so a quotient a hair under
    // 25 for half a second would lose a frame.
    void Seconds(float s) { run().Step(static_cast<int>(s / 0.02f + 0.5f)); }
};

TEST_F(BallsAndTrapsTest, ATrapdoorDropsWhatStandsOnIt) {
    Open("Loading");
    // A trapdoor hinged at its edge: the leaf is its child, offset along z.
    Build(R"({"name": "Pitfall", "position": [0, 0, -1], "components": [{"type": "Pitfall"}],
              "children": [{"name": "Leaf", "position": [0, 0, 1], "components": [{"type": "BoxCollider", "size": [2, 0.2, 2]}]}]})");
    // The crate's underside starts at 0.4 - 0.25 = 0.15, just above the leaf's top at 0.1, so it
    // settles long before the first reading.
    Build(
        R"({"name": "Crate", "position": [0, 0.4, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})");
    Seconds(1.5f);
    // The leaf's top at 0.1 plus half the crate's height, 0.25, gives 0.35.
    EXPECT_NEAR(run().Find("Crate")->transform()->position().y, 0.35f, 0.05f);  // resting on the shut door
    // This brings the clock to 3.5 s, the end of the door's open second, so the crate has had the
    // whole opening in which to fall through.
    Seconds(2);                                                                 // open from 2.5 s
    EXPECT_LT(run().Find("Crate")->transform()->position().y, -1);
}

TEST_F(BallsAndTrapsTest, AFloatingGroupIgnoresGroundButFallsAtAnyOtherTouch) {
    Open("Loading");
    // GROUP and X are placeholders, and find replaces just the first match of each. Text added
    // ahead of the position must therefore contain no capital X.
    const char* group = R"({"name": "GROUP", "position": [X, 0, 0], "children": [
        {"name": "A", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [1, 0.2, 1]}, {"type": "FloatPlatform"}]},
        {"name": "B", "position": [2, 0, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [1, 0.2, 1]}, {"type": "FloatPlatform"}]},
        {"name": "tan"}]})";
    // The groups stand 10 apart, so what lands on one cannot reach the other.
    for (auto [name, x] : {std::pair{"Touched", "0"}, std::pair{"Scenery", "10"}}) {
        std::string node = group;
        node.replace(node.find("GROUP"), 5, name);
        node.replace(node.find("X"), 1, x);
        Build(node);
    }
    Build(
        R"({"name": "Box", "position": [0, 1, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}]})");
    // Rock has the size and drop height of Box. Layer 16 is what makes it ground, so the different
    // outcome comes from the layer and not from the impact.
    Build(
        R"({"name": "Rock", "layer": 16, "position": [10, 1, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}]})");
    Seconds(1);
    // Box spans x from -0.2 to 0.2 and B spans 1.5 to 2.5, so B can only have been released
    // through its group.
    EXPECT_FALSE(Body("Touched/B")->isKinematic());  // the untouched piece falls with the touched one
    EXPECT_LT(run().Find("Touched/B")->transform()->position().y, -0.5f);
    // The JSON does not ask for kinematic bodies; the platform component holds them that way while
    // the group floats.
    EXPECT_TRUE(Body("Scenery/A")->isKinematic());
    EXPECT_TRUE(Body("Scenery/B")->isKinematic());
    EXPECT_NEAR(run().Find("Scenery/A")->transform()->position().y, 0, 1e-4f);
    EXPECT_EQ(run().Find("Touched/A")->GetComponent<FloatPlatform>()->tan.get(),
              run().Find("Touched/tan")->transform());
}

TEST_F(BallsAndTrapsTest, ABallThatRollsOffTheLevelIsBackAtItsSpawnRollingForward) {
    Open("Loading");
    Build(R"({"name": "Spawn", "position": [3, 2, 0], "children": [
        {"name": "Ball", "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.3}, {"type": "Dball"}]}]})");
    eng::Transform* ball = run().Find("Spawn/Ball")->transform();
    // This wait has to come first: the ball spawns at y = 2, so the wait for y > 0 below would be
    // met at once without it.
    ASSERT_TRUE(run().StepUntil([&] { return ball->position().y < -9; }, 200));
    ASSERT_TRUE(run().StepUntil([&] { return ball->position().y > 0; }, 20));
    // The ball has no offset of its own, so its spawn point is the parent's position. The tight
    // tolerance works because StepUntil stops in the frame that brings the ball back, before
    // gravity has moved it again.
    EXPECT_LT(glm::length(ball->position() - Vector3{3, 2, 0}), 1e-3f);
    EXPECT_NEAR(Body("Spawn/Ball")->velocity().z, 5, 1e-3f);
}

TEST_F(BallsAndTrapsTest, AHangingBallDropsAtItsTrigger) {
    Open("Loading");
    Build(R"({"name": "Course", "children": [
        {"name": "Hanging", "position": [0, 3, 0], "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.3}]},
        {"name": "Volume", "position": [5, 0, 0],
         "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}, {"type": "Ball", "ball": {"ref": "Hanging"}}]}]})");
    // Being kinematic, the passer hovers where it is put. At x = 8 it is well clear of the volume,
    // which spans 4.5 to 5.5.
    eng::GameObject* passer = Build(R"({"name": "Passer", "position": [8, 0, 0],
        "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})");
    Seconds(0.5f);
    // Half a second without change shows that the ball does not fall by itself, so the later drop
    // must come from the trigger.
    EXPECT_NEAR(run().Find("Course/Hanging")->transform()->position().y, 3, 1e-4f);
    passer->transform()->setPosition({5, 0, 0});
    Seconds(0.5f);
    EXPECT_TRUE(Body("Course/Hanging")->useGravity());
    EXPECT_LT(run().Find("Course/Hanging")->transform()->position().y, 2.5f);
}

// Adds the prefabs a rope assembles itself from, and a course with an anchor to hang it on. The
// files must be written before a rope is built and stepped.
class RopeTest : public BallsAndTrapsTest {
protected:
    void SetUp() override {
        BallsAndTrapsTest::SetUp();
        // Must follow the base SetUp, which sets 0.02. With 0.25 the end moves 3 * 0.25 = 0.75 a
        // frame, which keeps the expected positions exact.
        frameTime_ = 0.25f;
        const std::string link =
            R"({"type": "Rigidbody", "mass": 0.2}, {"type": "SphereCollider", "radius": 0.05, "isTrigger": true},
                                    {"type": "CharacterJoint"})";
        Write("Resources/RopeItem.prefab.json",
              R"({"name": "RopeItem", "components": [)" + link + R"(, {"type": "RopeItem"}]})");
        Write("Resources/EndItem.prefab.json",
              R"({"name": "EndItem", "components": [)" + link + R"(, {"type": "EndRope"}]})");
    }
    // `placed` sets the SceneDeleteTrigger's "first" flag: true keeps the rope alive, false has it
    // removed within the first frames.
    eng::GameObject* Rope(bool placed) {
        eng::GameObject* course =
            Build(std::string(R"({"name": "Course", "children": [
            {"name": "Anchor", "position": [0, 6, 0], "components": [{"type": "Rigidbody", "isKinematic": true}]},
            {"name": "Rope", "components": [{"type": "LineRenderer"}, {"type": "SceneDeleteTrigger", "first": )") +
                  (placed ? "true" : "false") +
                  R"(}, {"type": "RopeScripte", "num": 10, "time": 2, "tt": {"ref": "Anchor"}}]}]})");
        return course->transform()->Find("Rope")->gameObject();
    }
};

TEST_F(RopeTest, TheEndSweepsThreeUnitsEitherSideAtWayOverTime) {
    Open("Loading");
    eng::GameObject* rope = Rope(true);
    run().Step(1);
    auto* r = rope->GetComponent<RopeScripte>();
    ASSERT_TRUE(r);
    ASSERT_EQ(rope->transform()->childCount(), 10);
    // The sweep is 6 units wide, from -3 to 3, and "time" is 2 s, so 6 / 2 = 3 units a second.
    EXPECT_EQ(r->speed, 3);
    EXPECT_EQ(r->relaxPosition, (Vector3{0, 1, 0}));
    const float y = r->y;
    // Sampled after 1, 4, 8, 12 and 14 frames of 0.25 s (the first already moves).
    const std::vector<std::pair<int, float>> table = {{0, 0.75f}, {3, 3}, {4, 0}, {4, -3}, {2, -1.5f}};
    // The counts are steps since the previous row. The first is 0 because the Step(1) above
    // already moved the end to 0.75.
    for (auto [frames, x] : table) {
        run().Step(frames);
        EXPECT_NEAR(r->end->transform()->position().x, x, 1e-4f);
        EXPECT_NEAR(r->end->transform()->position().y, y, 1e-4f);
    }
    // A contact by anything that is not the keyboard rig leaves the rope free.
    auto* end = r->end->GetComponent<EndRope>();
    // Anchor's node lists no collider, so the first call covers a contact without one; the second
    // passes a link of the rope itself.
    end->OnTriggerEnter(run().Find("Course/Anchor")->GetComponent<eng::Collider>());
    end->OnTriggerEnter(rope->transform()->GetChild(0)->gameObject()->GetComponent<eng::Collider>());
    EXPECT_FALSE(end->go);
}

TEST_F(RopeTest, TheRopeCatchesTheRigSwingsItAndLetsGoForGood) {
    Open("Loading");
    auto* rope = Rope(true)->GetComponent<RopeScripte>();
    run().Step(1);
    eng::Transform* end = rope->end->transform();
    auto* endRope = rope->end->GetComponent<EndRope>();
    eng::GameObject* rig = Build(R"({"name": "Rig", "components": [{"type": "RopeRig"}],
        "children": [{"name": "Hand", "components": [{"type": "Rigidbody", "isKinematic": true},
                                                     {"type": "SphereCollider", "radius": 0.2},
                                                     {"type": "RopeRigPart", "car": {"ref": ""}}]}]})");
    auto* hold = rig->GetComponent<RopeRig>();
    // Puts the hand's sphere over the end's small trigger, so the catch comes from a real overlap
    // in the next frames.
    rig->transform()->setPosition(end->position());
    run().Step(2);
    ASSERT_TRUE(hold->withRope) << "the rope did not catch the rig";
    EXPECT_EQ(hold->rope.get(), rope->end.get());
    EXPECT_TRUE(endRope->go);
    // Hanging on, the rig swings with the end.
    float lo = rig->transform()->position().x, hi = lo;
    // Six frames carry the end 6 * 0.75 = 4.5 units. It turns at most once in that time, so the
    // spread is at least 2.25 and the bound of 2 holds wherever the catch happened.
    for (int i = 0; i < 6; ++i) {
        run().Step(1);
        const float x = rig->transform()->position().x;
        EXPECT_NEAR(x, end->position().x, 1e-4f);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GT(hi - lo, 2);
    // Let go: it stays put, and the rope, which has caught it once, never does again.
    hold->LetGo();
    const Vector3 at = rig->transform()->position();
    run().Step(2);
    EXPECT_TRUE(endRope->justrope);
    EXPECT_EQ(rig->transform()->position(), at);
    // 16 frames are 4 s, one full cycle of 12 units at 3 a second, so the end must cross the rig's
    // place again.
    run().Step(16);  // the end sweeps past the rig again, more than 1 s later
    // With justrope cleared, the short pause after letting go can no longer explain why the rig
    // stays free; the rope's memory of its one catch does.
    EXPECT_FALSE(endRope->justrope);
    EXPECT_FALSE(hold->withRope);
    EXPECT_EQ(rig->transform()->position(), at);
}

TEST_F(RopeTest, ARopePlacedDirectlyInTheSceneMakesNoLinks) {
    Open("Loading");
    // A Ref rather than a plain pointer, because the component is destroyed during the steps and a
    // Ref then tests false.
    eng::Ref<RopeScripte> rope = Rope(false)->GetComponent<RopeScripte>();
    run().Step(2);
    EXPECT_FALSE(rope);  // gone with its copy, which no placeholder made
    EXPECT_FALSE(run().Find("RopeItem(Clone)"));
}

}  // namespace
