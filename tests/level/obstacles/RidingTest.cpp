// What the runner stands on: it lands on and is carried by a moving platform, bounces
// on an elastic ball (which wobbles), tips a balance beam toward its side, and drops
// a floating group at its first touch.
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "level/obstacles/BalanceBeam.h"
#include "level/obstacles/ElasticBall.h"
#include "level/obstacles/movedimian.h"
#include "tests/level/obstacles/RagdollFixture.h"

namespace {

using eng::Vector3;

class RidingTest : public RagdollTest {
protected:
    // Drops the runner from `from` and steps until it stands (at most 2 s).
    bool Land(ThirdPersonController& r, Vector3 from) {
        Teleport(from);
        run().Step(2);
        return run().StepUntil([&] { return r.grounded && r.platform; }, 100);
    }
};

TEST_F(RidingTest, TheRunnerLandsOnAMovingPlatformAndIsCarriedByIt) {
    ThirdPersonController& r = Begin("", R"({"name": "Shuttle", "layer": 16, "position": [-8, 1, 0],
        "components": [{"type": "BoxCollider", "size": [3, 0.2, 2]}, {"type": "PlatForm"},
                       {"type": "movedimian", "start": [-8, 1, 0], "end": [-14, 1, 0], "time": 3, "wait_time": 0.5},
                       {"type": "MovePlatformReset"}]},)");
    StartStanding();
    ASSERT_TRUE(Land(r, {-8, 3, 0}));
    eng::Transform* shuttle = run().Find("Shuttle")->transform();
    EXPECT_EQ(r.platform.get(), shuttle->gameObject());
    EXPECT_NEAR(r.transform()->position().y, 1.11f, 0.02f);  // on its top
    // Once it moves (-2 a second along x) the runner goes with it, standing still on it.
    ASSERT_TRUE(run().StepUntil([&] { return shuttle->gameObject()->GetComponent<movedimian>()->moving(); }, 50));
    run().Step(2);
    const float offset = r.transform()->position().x - shuttle->position().x;
    const float x0 = shuttle->position().x;
    run().Step(50);
    ASSERT_LT(shuttle->position().x, x0 - 1.9f);
    EXPECT_NEAR(r.transform()->position().x - shuttle->position().x, offset, 0.05f);
    EXPECT_NEAR(r.transform()->position().y, 1.11f, 0.02f);
    EXPECT_TRUE(r.isControllable);
}

TEST_F(RidingTest, AnElasticBallBouncesTheRunnerAndWobbles) {
    ThirdPersonController& r = Begin("", R"({"name": "Ball", "layer": 16, "position": [-6, 0.5, 0],
        "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "ElasticBall"}]},)");
    StartStanding();
    auto* ball = run().Find("Ball")->GetComponent<ElasticBall>();
    Teleport({-6, 4, 0});
    ASSERT_TRUE(run().StepUntil([&] { return r.tan > 0; }, 100)) << "no bounce";
    EXPECT_EQ(r.tan, 1);
    EXPECT_GT(r.verticalSpeed, 7);  // 95 % of a landing faster than 7
    EXPECT_TRUE(ball->tan);
    EXPECT_GT(ball->vertical_speed, 7);
    const float top = r.transform()->position().y;
    run().Step(1);
    EXPECT_LT(run().Find("Ball")->transform()->position().y, 0.5f);  // the ball dips
    run().Step(10);
    EXPECT_GT(r.transform()->position().y, top + 0.5f);  // the runner flies up
    // Three wobbles (0.15, 0.1 and 0.067 s) end with the ball back at rest, before
    // the runner comes down again.
    run().Step(10);
    EXPECT_FALSE(ball->tan);
    EXPECT_NEAR(run().Find("Ball")->transform()->position().y, 0.5f, 1e-4f);
}

TEST_F(RidingTest, ABalanceBeamTiltsTowardTheSideTheRunnerStandsOn) {
    ThirdPersonController& r = Begin("", R"({"name": "Beam", "layer": 16, "position": [-8, 1, 0],
        "components": [{"type": "BoxCollider", "size": [4, 0.2, 1]}, {"type": "BalanceBeam"}]},)");
    StartStanding();
    ASSERT_TRUE(Land(r, {-9.2f, 3, 0}));  // 1.2 toward -x of the middle
    eng::Transform* beam = run().Find("Beam")->transform();
    auto* b = beam->gameObject()->GetComponent<BalanceBeam>();
    run().Step(25);
    EXPECT_GT(b->move, 0);
    EXPECT_GT(b->t, 10);  // 16 degrees a second at 0.6 of the half width
    EXPECT_LT(b->t, 20);
    EXPECT_LT(beam->TransformPoint({-2, 0, 0}).y, beam->TransformPoint({2, 0, 0}).y);  // the runner's end goes down
    EXPECT_TRUE(r.isControllable);
}

TEST_F(RidingTest, AFloatingGroupFallsAtTheRunnersFirstTouch) {
    ThirdPersonController& r =
        Begin("", R"({"name": "Floating", "position": [-8, 1, 0], "components": [{"type": "FloatPlatformReset"}],
        "children": [
          {"name": "A", "layer": 16, "components": [{"type": "Rigidbody", "mass": 5}, {"type": "BoxCollider", "size": [1.5, 0.2, 2]},
                                                    {"type": "FloatPlatform"}]},
          {"name": "B", "layer": 16, "position": [-3, 0, 0],
           "components": [{"type": "Rigidbody", "mass": 5}, {"type": "BoxCollider", "size": [1.5, 0.2, 2]}, {"type": "FloatPlatform"}]},
          {"name": "tan"}]},)");
    StartStanding();
    eng::Transform* a = run().Find("Floating/A")->transform();
    eng::Transform* b = run().Find("Floating/B")->transform();
    run().Step(30);
    EXPECT_NEAR(a->position().y, 1, 1e-4f);  // hanging, kinematic
    EXPECT_TRUE(a->gameObject()->GetComponent<eng::Rigidbody>()->isKinematic());
    Teleport({-8, 3, 0});
    run().Step(40);
    EXPECT_FALSE(a->gameObject()->GetComponent<eng::Rigidbody>()->isKinematic());
    EXPECT_FALSE(b->gameObject()->GetComponent<eng::Rigidbody>()->isKinematic());  // the whole group
    EXPECT_LT(b->position().y, 0.9f);
    (void)r;
}

}  // namespace
