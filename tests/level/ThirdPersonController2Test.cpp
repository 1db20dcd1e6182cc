// The earlier runner on the engine's character controller: its run and lane, the
// jump with its capped ground speed and landing message, the fall back to the
// start, the crouch key, what counts as its platform and the ride on it, the hit,
// and its clips at the body's speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/HeadlessRunner.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "level/runner/CarController2.h"
#include "level/runner/FingerListenner.h"
#include "level/runner/ThirdPersonController2.h"

namespace {

// Counts the landings the runner announces.
class LandingLog : public eng::Component {
    // Registered under its name with DidLand, because nothing here calls that method directly: the
    // count goes up only when the runner's landing message reaches this component on the same
    // object.
    ENG_OBJECT(LandingLog, eng::Component)
    int landings = 0;
    void DidLand() { ++landings; }
};

}  // namespace

ENG_REGISTER(LandingLog) {
    ENG_METHOD(DidLand);
}

namespace {

class ThirdPersonController2Test : public ::testing::Test {
protected:
    // Every Step(1) advances 0.02 s, so Step(50) is one second, and a speed is the distance moved
    // in one step divided by this value.
    static constexpr float kStep = 0.02f;
    static constexpr float kLane = 1.5f;

    // Builds the runner in an order that matters: the clips and the landing log are on the object
    // before the controller is added, and the touch input is assigned before the first step runs.
    void SetUp() override {
        // The box is 1 high and centred at -0.5, so its top lies at y = 0. The capsule below is
        // 1.8 high and centred at 0.9, which puts its foot at the transform's own y, 0.05 above
        // the ground.
        ground_ = Box("Ground", {0, -0.5f, kLane}, {200, 1, 10});
        touch_ = (new eng::GameObject("touch"))->AddComponent<FingerListenner>();
        auto* g = new eng::GameObject("Runner2");
        g->transform()->setPosition({0, 0.05f, kLane});
        auto* cc = g->AddComponent<eng::CharacterController>();
        cc->setCenter({0, 0.9f, 0});
        cc->setRadius(0.3f);
        cc->setHeight(1.8f);
        cc->setSkinWidth(0.02f);
        anim_ = g->AddComponent<eng::Animation>();
        // With automatic play off, a clip that is playing later was chosen by the controller.
        anim_->playAutomatically = false;
        for (const char* name : {"idle", "walk", "run", "jump"}) {
            auto clip = std::make_shared<eng::AnimationClip>();
            clip->setClipName(name);
            clip->setLength(1);
            anim_->AddClip(clip);
        }
        log_ = g->AddComponent<LandingLog>();
        r_ = g->AddComponent<ThirdPersonController2>();
        r_->f = touch_;
        run_.Step(5);  // settles on the ground
    }

    // Passing kinematic adds a body that neither gravity nor contacts move, so its place changes
    // just when a test sets it. Without it the box has a collider alone.
    eng::GameObject* Box(const std::string& name, eng::Vector3 at, eng::Vector3 size, bool kinematic = false) {
        auto* g = new eng::GameObject(name);
        g->transform()->setPosition(at);
        g->AddComponent<eng::BoxCollider>()->setSize(size);
        if (kinematic) {
            auto* b = g->AddComponent<eng::Rigidbody>();
            b->setIsKinematic(true);
            b->setUseGravity(false);
        }
        return g;
    }
    eng::Vector3 pos() const { return r_->transform()->position(); }
    // Dereferences the lookup directly, so the name has to be one of the four clips added in
    // SetUp.
    eng::AnimationState& state(const std::string& name) { return *anim_->state(name); }

    eng::HeadlessRunner run_{eng::EngineConfig{.headlessFrameTime = kStep}};
    eng::GameObject* ground_ = nullptr;
    FingerListenner* touch_ = nullptr;
    eng::Animation* anim_ = nullptr;
    LandingLog* log_ = nullptr;
    ThirdPersonController2* r_ = nullptr;
};

TEST_F(ThirdPersonController2Test, RunsAtItsSpeedInTheLaneItWasMadeIn) {
    EXPECT_TRUE(r_->IsGrounded());
    EXPECT_EQ(r_->lane, kLane);
    touch_->v = 2;
    const float x0 = pos().x;
    // One second at 3 units a second would cover 3 units; the limit of 2.5 leaves room for the
    // time the speed takes to build up.
    run_.Step(50);
    EXPECT_NEAR(r_->moveSpeed, r_->runSpeed, 0.01f);
    EXPECT_EQ(r_->_characterState, CharacterState::Running);
    EXPECT_LT(pos().x, x0 - 2.5f);  // toward decreasing x
    // Pushes the runner 3 units out of its lane. A single step has to bring z back to exactly 1.5,
    // so the lane is restored at once and not eased towards.
    r_->transform()->setPosition(pos() + eng::Vector3{0, 0, 3});
    run_.Step(1);
    EXPECT_EQ(pos().z, kLane);
    touch_->v = -1;
    run_.Step(30);
    EXPECT_TRUE(r_->movingBack);
    EXPECT_NEAR(r_->moveSpeed, r_->walkbackSpeed, 0.01f);
}

TEST_F(ThirdPersonController2Test, JumpsToItsHeightAtTwoUnitsASecondAtMostAndSaysWhenItLands) {
    touch_->v = 2;
    run_.Step(50);
    const float ground = pos().y;
    run_.input().PressKey(eng::KeyCode::Space);  // the "Jump" button
    // Both maxima are gathered over 80 steps, or 1.6 s, which has to cover take-off, the way down
    // and the return to run speed.
    float top = ground, fastest = 0;
    bool jumped = false;
    for (int i = 0; i < 80; ++i) {
        // Taken before the step, so the difference is the distance of that step alone. At the cap
        // of 2 units a second this is 0.04 a step, where a run at 3 would give 0.06.
        const eng::Vector3 before = pos();
        run_.Step(1);
        // Read after the step, so the step that lands the runner is left out of the speed check
        // and its return to running cannot break the cap.
        if (r_->jumping) {
            jumped = true;
            fastest = std::max(fastest, std::abs(pos().x - before.x) / kStep);
        }
        top = std::max(top, pos().y);
    }
    EXPECT_TRUE(jumped);
    EXPECT_NEAR(top - ground, r_->jumpHeight, 0.15f);
    EXPECT_LE(fastest, ThirdPersonController2::kJumpGroundSpeed + 1e-3f);
    // The lower bound shows the cap is really reached; a runner that stood still in the air would
    // pass the upper bound alone.
    EXPECT_GT(fastest, 1.9f);
    EXPECT_FALSE(r_->jumping);
    EXPECT_EQ(log_->landings, 1);
    EXPECT_NEAR(r_->moveSpeed, r_->runSpeed, 0.01f) << "back at its run speed once down";
}

TEST_F(ThirdPersonController2Test, BelowEightItIsPutBackAtTheStartAndTheTwinStopsDead) {
    auto* start = new eng::GameObject("start");
    start->transform()->setPosition({5, 1, kLane});
    r_->startPosition = start->transform();
    auto* twin = new eng::GameObject("twin");
    r_->leap = twin->AddComponent<CarController2>();
    // The bone floats at y = 20 without gravity, well away from the runner, so its velocity
    // changes only if something sets it to zero.
    auto* bone = Box("bone", {40, 20, 0}, {0.2f, 0.2f, 0.2f});
    bone->transform()->SetParent(twin->transform());
    auto* body = bone->AddComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    run_.Step(1);
    body->setVelocity({1, 2, 3});
    body->setAngularVelocity({1, 0, 0});

    // Half a unit below the limit of -8. The next step must both notice the fall and finish the
    // move, since the position is compared exactly after it.
    r_->transform()->setPosition({-30, -8.5f, kLane});
    run_.Step(1);
    EXPECT_EQ(pos(), (eng::Vector3{5, 1, kLane}));
    // A yaw of -90 degrees reads back as 270, because the angle is reported in the range from 0 to
    // 360.
    EXPECT_NEAR(r_->transform()->eulerAngles().y, 270, 1e-3f);  // facing (0, -90, 0)
    EXPECT_EQ(body->velocity(), eng::Vector3{0});
    EXPECT_EQ(body->angularVelocity(), eng::Vector3{0});
    EXPECT_EQ(r_->verticalSpeed, 0) << "it does not arrive falling";
    // The start is 1 above the ground's top. After 0.4 s the runner may stand or still be
    // dropping, but a y above 0 means it has not gone through the ground.
    run_.Step(20);
    EXPECT_GT(pos().y, 0) << "and lands on the ground again";
}

TEST_F(ThirdPersonController2Test, CrouchesOnTheCrouchKeyOnly) {
    touch_->v = 2;
    touch_->inputcrouch = true;  // the touch's crouch is the newer runner's
    run_.Step(5);
    EXPECT_FALSE(r_->isCrouching);
    EXPECT_GT(r_->moveSpeed, 1);
    // Held down until the KeyUp below, so the crouch lasts through the jump attempt, while the
    // touch still asks for a run with v = 2.
    run_.input().KeyDown(eng::KeyCode::C);
    run_.Step(10);
    EXPECT_TRUE(r_->isCrouching);
    EXPECT_EQ(r_->_characterState, CharacterState::Crouching);
    EXPECT_LT(r_->moveSpeed, 0.5f);
    run_.input().PressKey(eng::KeyCode::Space);
    run_.Step(5);
    EXPECT_FALSE(r_->jumping) << "no jump while crouching";
    run_.input().KeyUp(eng::KeyCode::C);
    run_.Step(2);
    EXPECT_FALSE(r_->isCrouching);
}

TEST_F(ThirdPersonController2Test, OnlyWhatItStandsOnIsItsPlatformWhileInControl) {
    // Placed far from the runner, so the hits sent by hand are the only ones that can name it as
    // the platform.
    auto* thing = Box("thing", {0, 5, 20}, {1, 1, 1});
    // A surface counts while y is at least |x| + |z|. For the second case 0.3 + 0.3 equals 0.6 and
    // passes; for the third 0.5 + 0.3 = 0.8 is more than 0.6 and fails.
    struct Case {
        eng::Vector3 normal;
        bool controllable;
        bool counts;
    } cases[] = {
        {{0, 1, 0}, true, true},            // a floor
        {{0.3f, 0.6f, 0.3f}, true, true},   // y exactly |x| + |z|
        {{0.5f, 0.6f, 0.3f}, true, false},  // too steep
        {{1, 0, 0}, true, false},           // a wall
        {{1, 0, 0}, false, true},           // anything, once knocked down
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a platform accepted earlier would make a refused hit look
        // accepted.
        r_->platform = {};
        r_->isControllable = c.controllable;
        eng::ControllerColliderHit hit;
        hit.collider = thing->GetComponent<eng::BoxCollider>();
        hit.normal = c.normal;
        r_->gameObject()->SendMessage("OnControllerColliderHit", hit);
        EXPECT_EQ(r_->platform.get() == thing, c.counts) << c.normal.x << "," << c.normal.y << "," << c.normal.z;
    }
    r_->isControllable = true;
}

TEST_F(ThirdPersonController2Test, RidesThePlatformItStandsOn) {
    // The lift's top is at y = 1, and the runner is set down 0.1 above it, so it drops onto the
    // lift and not onto the ground below.
    auto* lift = Box("lift", {-10, 0.5f, kLane}, {4, 1, 4}, true);
    r_->transform()->setPosition({-10, 1.1f, kLane});
    run_.Step(10);
    // The ride means nothing if the runner stands on the ground instead, so the test stops here in
    // that case.
    ASSERT_EQ(r_->platform.get(), lift);
    const float x0 = pos().x;
    for (int i = 0; i < 50; ++i) {
        // Moves 0.02 a step, which is 1 unit a second. Fifty moves add up to 1.0, the distance the
        // runner has to be carried without any input of its own.
        lift->transform()->setPosition(lift->transform()->position() + eng::Vector3{0.02f, 0, 0});
        run_.Step(1);
    }
    EXPECT_NEAR(pos().x - x0, 1.0f, 0.05f);
}

TEST_F(ThirdPersonController2Test, AHitOnlyTakesTheControlAway) {
    touch_->v = 2;
    run_.Step(20);
    // The touch keeps v = 2 after the hit, so a speed that falls to 0 shows the input is being
    // ignored and not that it ended.
    r_->trigger();
    EXPECT_FALSE(r_->isControllable);
    run_.Step(20);
    EXPECT_NEAR(r_->moveSpeed, 0, 0.05f) << "no input reaches it";
    run_.input().PressKey(eng::KeyCode::Space);
    run_.Step(5);
    EXPECT_FALSE(r_->jumping);
}

TEST_F(ThirdPersonController2Test, ClipsPlayAtTheBodysSpeedUpToTheirCaps) {
    struct Case {
        float v;
        const char* clip;
        float speed;
    } cases[] = {
        {0.4f, "walk", 0.4f},   // walking at 0.4, under the walk cap
        {1.0f, "walk", 0.75f},  // walking at 1, held at walkMaxAnimationSpeed
        {2.0f, "run", 1.0f},    // running at 3, held at runMaxAnimationSpeed
    };
    // The cases share one runner, so each starts from the speed and clip of the one before; 40
    // steps, or 0.8 s, let both settle.
    for (const Case& c : cases) {
        touch_->v = c.v;
        run_.Step(40);
        EXPECT_NEAR(state(c.clip).speed, c.speed, 0.02f) << c.v;
        EXPECT_TRUE(anim_->IsPlaying(c.clip)) << c.v;
    }
    touch_->v = 0;
    run_.Step(30);
    EXPECT_TRUE(anim_->IsPlaying("idle"));
    // The jump clip plays forward rising and backward falling.
    run_.input().PressKey(eng::KeyCode::Space);
    // Stops in the very step the jump begins, while the runner is still rising and the clip runs
    // forward.
    ASSERT_TRUE(run_.StepUntil([&] { return r_->jumping; }, 10));
    EXPECT_FLOAT_EQ(state("jump").speed, r_->jumpAnimationSpeed);
    ASSERT_TRUE(run_.StepUntil([&] { return r_->jumpingReachedApex; }, 60));
    // The clip's speed is checked one step after the apex flag appears, which gives the animation
    // a step to follow it.
    run_.Step(1);
    EXPECT_FLOAT_EQ(state("jump").speed, -r_->landAnimationSpeed);
}

}  // namespace
