// The ragdoll twin: it follows the runner, a hit by a swinging board knocks the
// runner into it, control comes back once the body lies still on ground and the
// player taps, and with no ground below the runner respawns 5 s after the knock
// without losing a life.
#include <string>

#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "level/obstacles/SwingBoard.h"
#include "level/obstacles/SwingLaw.h"
#include "level/runner/BodyTrigger2.h"
#include "profile/constant/MyAchievement.h"
#include "tests/level/obstacles/RagdollFixture.h"

namespace {

using eng::Vector3;

// A board on a kinematic pivot above the start point, swinging through the runner
// standing there at about 90 degrees a second; its lower end clears a body lying
// on the ground.
const char* kBoard = R"({"name": "Swing", "position": [-2, 2.6, 0], "rotation": [0, 0, 60],
    "components": [{"type": "Rigidbody", "isKinematic": true},
                   {"type": "SwingBoard", "leftMaxAngle": 60, "rightMaxAngle": 60, "time": 0.6}],
    "children": [{"name": "Board", "position": [0, -1.1, 0],
                  "components": [{"type": "BoxCollider", "size": [0.15, 1.2, 1]}]}]},)";

class KnockDownTest : public RagdollTest {
protected:
    // Play has begun with the runner standing at the start; the board comes down on it.
    ThirdPersonController& KnockedDown() {
        ThirdPersonController& r = Begin("", kBoard);
        StartStanding();
        downs_ = Corvel::Constant::MyAchievement::GetInstance().Down_times();
        EXPECT_TRUE(run().StepUntil([&] { return !r.isControllable; }, 100))
            << "the board never knocked the runner down";
        run().Find("Swing")->SetActive(false);  // one hit is enough
        return r;
    }
    int downs_ = 0;
};

TEST_F(KnockDownTest, TheTwinFollowsTheRunnersPoseWithoutMotionOfItsOwn) {
    ThirdPersonController& r = Begin();
    StartStanding();
    r.transform()->setPosition({-4, 0.01f, 0});
    run().Step(3);
    const eng::Transform* chest = twin().xiong.get();
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->gameObject()->name(), "Bip001 Spine1");
    EXPECT_LT(glm::length(chest->position() - r.transform()->Find("Bip001/Bip001 Spine/Bip001 Spine1")->position()),
              0.01f);
    EXPECT_EQ(twin().collision, 0);
    EXPECT_TRUE(r.isControllable);
    EXPECT_EQ(twin().body->GetComponent<eng::Rigidbody>()->velocity(), (Vector3{0, 0, 0}));
}

TEST_F(KnockDownTest, ABoardHitHandsTheRunnerToItsRagdollAndControlReturnsAfterATap) {
    ThirdPersonController& r = KnockedDown();
    const int life = game()->life;
    EXPECT_EQ(Corvel::Constant::MyAchievement::GetInstance().Down_times(), downs_ + 1);
    EXPECT_GT(twin().collision, 0);

    // Down: the runner lies where its twin lies.
    run().Step(5);
    EXPECT_LT(glm::length(r.transform()->position() - twin().transform()->position()), 1e-3f);

    // The body comes to rest on the ground and control returns; the runner waits for a tap.
    ASSERT_TRUE(run().StepUntil([&] { return r.isControllable; }, 250)) << "control never came back";
    EXPECT_TRUE(r.isRestart);
    run().Step(20);
    EXPECT_TRUE(r.isRestart);  // still waiting: no tap yet
    EXPECT_TRUE(r.isControllable);

    run().Tap(kLeft);
    ASSERT_TRUE(run().StepUntil([&] { return !r.isRestart; }, 30));
    EXPECT_TRUE(r.isControllable);
    EXPECT_NEAR(r.transform()->position().y, groundY_, 0.15f);  // standing on the ground again
    EXPECT_EQ(game()->life, life);
    run().Step(3);
    EXPECT_EQ(twin().collision, 0);
    EXPECT_LT(glm::length(twin().transform()->position() - r.transform()->position()), 1e-3f);
}

TEST_F(KnockDownTest, WithNoGroundBelowTheRunnerRespawnsFiveSecondsAfterTheKnockWithoutLosingALife) {
    ThirdPersonController& r = KnockedDown();
    const int life = game()->life;
    const float knocked = twin().time;
    // The body is thrown onto scenery that is not ground (layer 0), beyond the level.
    eng::GameObject* floor = new eng::GameObject("Floor");
    floor->transform()->setPosition({200, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider>()->setSize({20, 1, 20});
    twin().transform()->setPosition({200, 0.1f, 0});
    ASSERT_TRUE(run().StepUntil([&] { return r.isControllable; }, 400));
    EXPECT_GT(eng::Time::time() - knocked, 5);
    EXPECT_LT(eng::Time::time() - knocked, 5.1f);
    EXPECT_FALSE(r.isRestart);
    EXPECT_EQ(game()->life, life);
    EXPECT_NEAR(r.transform()->position().x, r.startPosition->position().x, 1e-3f);
    EXPECT_EQ(twin().collision, 0);
    EXPECT_LT(glm::length(twin().transform()->position() - r.transform()->position()), 0.05f);
}

// Ground leaning 44 degrees or more along the run knocks the runner down; gentler
// slopes and the flat top of a box, right up to its rim, do not.
struct GroundCase {
    const char* name;
    float tilt;   // degrees about z: a slope along the run
    float fromX;  // where the runner drops; the box's middle is at x = -10
    bool knocked;
};
class SteepGroundTest : public KnockDownTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(SteepGroundTest, OnlyGroundLeaningAlongTheRunKnocksTheRunnerDown) {
    const GroundCase& c = GetParam();
    ThirdPersonController& r =
        Begin("", R"({"name": "Box", "layer": 16, "position": [-10, 2, 0], "rotation": [0, 0, )" +
                      std::to_string(c.tilt) + R"(], "components": [{"type": "BoxCollider", "size": [2, 0.2, 2]}]},)");
    StartStanding();
    eng::GameObject* box = run().Find("Box");
    Teleport({c.fromX, 4, 0});
    ASSERT_TRUE(run().StepUntil([&] { return r.platform.get() == box || !r.isControllable; }, 100));
    run().Step(5);
    EXPECT_EQ(!r.isControllable, c.knocked);
    if (c.knocked) return;
    EXPECT_EQ(r.platform.get(), box);
    if (c.tilt == 0) {
        EXPECT_NEAR(r.transform()->position().y, 2.11f, 0.01f);  // on the top
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, SteepGroundTest,
                         ::testing::Values(GroundCase{"Tilted50", 50, -10, true},
                                           GroundCase{"Tilted30", 30, -10, false},
                                           GroundCase{"FlatMiddle", 0, -10, false},
                                           GroundCase{"FlatNearRim", 0, -11 + 0.01f, false},
                                           GroundCase{"FlatFarRim", 0, -9 - 0.01f, false}),
                         [](const ::testing::TestParamInfo<GroundCase>& i) { return std::string(i.param.name); });

// A contact of a twin bone counts toward the knock-down when it is with the world,
// not when it is with another bone of the twin (the runner's clips bring a hand to
// a calf, a knee to the other thigh).
TEST_F(KnockDownTest, ContactsCountOnlyWithTheWorldNotWithTheTwinsOwnBones) {
    Begin("", R"({"name": "Post", "position": [-6, 1, 0],
        "components": [{"type": "BoxCollider", "size": [0.2, 2, 0.2]}]},)");
    StartStanding();
    auto* hand = twin().hand->gameObject()->GetComponent<BodyTrigger2>();
    ASSERT_TRUE(hand);
    struct Case {
        const char* other;
        int counted;
    };
    const Case cases[] = {{"Bip001/Bip001 L Calf", 0}, {"Bip001", 0}, {"Post", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        eng::Transform* bone = twin().transform()->Find(c.other);
        eng::GameObject* other = bone ? bone->gameObject() : run().Find(c.other);
        ASSERT_TRUE(other);
        eng::Collision hit;
        hit.collider = other->GetComponent<eng::Collider>();
        hit.rigidbody = other->GetComponent<eng::Rigidbody>();
        hit.contacts.push_back({.point = hand->transform()->position(), .normal = {1, 0, 0}});
        hand->OnCollisionEnter(hit);
        EXPECT_EQ(twin().collision, c.counted);
        EXPECT_EQ(hand->collision, c.counted);
    }
}

TEST_F(KnockDownTest, AnInvincibleRunnerIsNotKnockedDown) {
    ThirdPersonController& r = Begin("", kBoard);
    StartStanding();
    r.whosyourdaddy = true;
    const int downs = Corvel::Constant::MyAchievement::GetInstance().Down_times();
    run().Step(100);  // the board sweeps through it several times
    EXPECT_TRUE(r.isControllable);
    EXPECT_EQ(twin().collision, 0);
    EXPECT_EQ(Corvel::Constant::MyAchievement::GetInstance().Down_times(), downs);
}

TEST_F(KnockDownTest, OnTheLowTierAHitIsADeathThatCostsNoLife) {
    ThirdPersonController& r = BeginLow(kBoard);
    StartStanding();
    const int life = game()->life;
    const int downs = Corvel::Constant::MyAchievement::GetInstance().Down_times();
    ASSERT_TRUE(run().StepUntil([&] { return game()->x > 0; }, 100)) << "the hit was no death";
    EXPECT_EQ(game()->life, life);
    EXPECT_TRUE(r.isControllable);  // no ragdoll play on the low tier
    EXPECT_EQ(Corvel::Constant::MyAchievement::GetInstance().Down_times(), downs);
}

TEST_F(KnockDownTest, OnTheLowTierABoardSwingsAtHalfItsMiddleSpeed) {
    // maxSpeed (60 + 60) / 0.6 = 200 degrees a second; the low tier turns at 100.
    BeginLow(R"({"name": "Board", "position": [-30, 3, 0], "rotation": [0, 0, 60],
        "components": [{"type": "SwingBoard", "leftMaxAngle": 60, "rightMaxAngle": 60, "time": 0.6}]},)");
    eng::Transform* board = run().Find("Board")->transform();
    auto angle = [&] { return SwingLaw::Signed(board->eulerAngles().z); };
    const float a0 = angle();
    run().Step(10);
    EXPECT_NEAR(angle(), a0 - 100 * 10 * kStep, 0.01f);
}

}  // namespace
