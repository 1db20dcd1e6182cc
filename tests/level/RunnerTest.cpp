// The runner under touch control on flat ground (layer 16): running, jumping,
// crouching, the mirrored halves, the HUD test, the fall into the water, and the
// frame's move limit.
#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "level/runner/FingerListenner.h"
#include "profile/constant/MyEnvironment.h"
#include "tests/level/RunnerFixture.h"

namespace {

// Slide leaves the finger down 200 units right of where it landed, which reads as v 2, so the
// whole test up to the TouchUp is one unbroken touch.
TEST_F(RunnerTest, LeftThumbSlideRightRunsForwardAtRunSpeed) {
    ThirdPersonController& r = Begin();
    ASSERT_TRUE(game()->f);
    Slide({300, 100});
    EXPECT_TRUE(game()->gamestart);
    EXPECT_EQ(fingers().v, 2);
    // x0 is taken after Slide, when v is already 2. The 50 steps of 0.02 s then make one second,
    // so the expected distance is runSpeed itself, and the 0.05 tolerance leaves room for the
    // first frames.
    const float x0 = pos().x;
    run().Step(50);
    EXPECT_FLOAT_EQ(r.moveSpeed, r.runSpeed);
    EXPECT_EQ(r._characterState, CharacterState::Running);
    EXPECT_NEAR(pos().x, x0 - r.runSpeed * 50 * kStep, 0.05f);  // toward decreasing x
    EXPECT_NEAR(pos().z, r.startPosition->position().z, 1e-4f);

    // Sliding back walks back at the walk-back speed; lifting the finger stops.
    in().TouchMove(0, {50, 100});
    run().Step(5);
    EXPECT_EQ(fingers().v, -1);
    EXPECT_TRUE(r.movingBack);
    EXPECT_FLOAT_EQ(r.moveSpeed, r.walkbackSpeed);
    in().TouchUp(0, {50, 100});
    run().Step(2);
    EXPECT_EQ(fingers().v, 0);
    // Lifting must also free the steering slot. If count kept the lifted finger, v could read 0
    // while no new finger was able to steer.
    EXPECT_EQ(fingers().count, FingerListenner::kNone);
    EXPECT_FLOAT_EQ(r.moveSpeed, 0);
}

// Forward is toward decreasing x, so walking back would raise x above x0. The swipe still
// registers as v -1: it is the movement that is held at the line, not the input.
TEST_F(RunnerTest, NoWalkingBackBehindTheStartLine) {
    ThirdPersonController& r = Begin();
    const float x0 = pos().x;
    Slide({50, 100});
    run().Step(30);
    EXPECT_EQ(fingers().v, -1);
    EXPECT_GE(x0 + 1e-4f, pos().x);
    EXPECT_NEAR(pos().x, x0, 1e-4f);
    (void)r;
}

TEST_F(RunnerTest, RightTapJumpsToTheJumpHeight) {
    ThirdPersonController& r = Begin();
    // The first touch is spent on starting play, wherever it lands, so it has to be over before
    // the tap that is meant to jump.
    in().TouchDown(0, kLeft);  // starts play
    run().Step(1);
    in().TouchUp(0, kLeft);
    run().Step(1);
    EXPECT_EQ(r.gravity, 20);
    run().Tap(kRight, 1);
    float top = groundY_;
    bool jumped = false;
    // With height 2 and gravity 20 the rise takes sqrt(2 * 2 / 20), about 0.45 s, and the whole
    // jump about 0.9 s. The 60 steps make 1.2 s, enough to land again within the loop.
    for (int i = 0; i < 60; ++i) {
        // jumping is true for only part of the loop, so it is gathered frame by frame. After the
        // loop the flag itself must be false, which shows the landing.
        jumped = jumped || r.jumping;
        top = std::max(top, pos().y);
        run().Step(1);
    }
    EXPECT_TRUE(jumped);
    // Discrete steps of 0.02 s land within a few centimetres of the height.
    EXPECT_NEAR(top - groundY_, r.jumpHeight, 0.12f);
    EXPECT_FALSE(r.jumping);
    EXPECT_NEAR(pos().y, groundY_ - 0.1f, 0.02f);  // standing 0.01 above, waiting 0.1
}

TEST_F(RunnerTest, FirstTouchOnTheJumpHalfStartsPlayWithoutJumping) {
    ThirdPersonController& r = Begin();
    run().Tap(kRight, 0);
    EXPECT_TRUE(game()->gamestart);
    // Ten frames are enough for a jump to show, as the mirrored test sees one within the same
    // span, so a jump merely delayed by a few frames would be caught here.
    run().Step(10);
    EXPECT_FALSE(r.jumping);
    EXPECT_EQ(fingers().count, FingerListenner::kNone);
}

TEST_F(RunnerTest, DownSwipeCrouchesWhileHeldAndCannotJump) {
    ThirdPersonController& r = Begin();
    in().TouchDown(0, {100, 300});
    run().Step(1);
    in().TouchMove(0, {110, 100});  // |dy| well over 2|dx|, downward
    run().Step(3);
    EXPECT_TRUE(fingers().inputcrouch);
    EXPECT_EQ(fingers().v, 0);
    EXPECT_TRUE(r.isCrouching);
    // The crouching finger is still down during this tap, so the jump is refused because of the
    // crouch and not for want of a touch.
    run().Tap(kRight, 1);
    run().Step(5);
    EXPECT_FALSE(r.jumping);
    in().TouchUp(0, {110, 100});
    run().Step(2);
    EXPECT_FALSE(fingers().inputcrouch);
    EXPECT_FALSE(r.isCrouching);
}

TEST_F(RunnerTest, SwipeDirectionTable) {
    struct Case {
        eng::Vector2 to;
        float v;
        bool crouch;
    } cases[] = {
        {{300, 100}, 2, false},    // right
        {{20, 100}, -1, false},    // left
        {{100, 40}, 0, true},      // down
        {{130, 40}, 0, true},      // |dy| exactly 2|dx|: vertical
        {{100, 200}, 0, false},    // up changes nothing
    };
    // Every row slides from kLeft at (100, 100). For {130, 40} that gives dx 30 and dy -60,
    // exactly the 2:1 ratio, and the tie goes to crouching; {20, 100} gives dx -80 and walks back.
    Begin();
    in().TouchDown(0, {50, 50});  // start play with another finger lifted at once
    run().Step(1);
    in().TouchUp(0, {50, 50});
    run().Step(1);
    for (const Case& c : cases) {
        in().TouchDown(0, kLeft);
        run().Step(1);
        in().TouchMove(0, c.to);
        run().Step(1);
        EXPECT_EQ(fingers().v, c.v) << c.to.x << "," << c.to.y;
        EXPECT_EQ(fingers().inputcrouch, c.crouch) << c.to.x << "," << c.to.y;
        // Lifting resets v and inputcrouch, so no row inherits the direction of the one before.
        // The last row depends on this: it follows two crouching rows and expects neither steering
        // nor a crouch.
        in().TouchUp(0, c.to);
        run().Step(1);
    }
}

TEST_F(RunnerTest, MirroredSettingSwapsTheHalves) {
    // MyEnvironment is a singleton that outlives the test, so the setting has to be put back at
    // the end. The checks in between are all EXPECT, which carry on after a failure; an ASSERT
    // would return early and leave the halves swapped.
    Corvel::Constant::MyEnvironment::GetInstance().setInvert(-1);
    ThirdPersonController& r = Begin();
    in().TouchDown(0, {1000, 100});  // the right half now moves
    run().Step(1);
    in().TouchMove(0, {1200, 100});
    run().Step(1);
    // Only the halves swap, not the directions: sliding from 1000 to 1200 is still rightward and
    // still gives v 2. count is 0 because finger 0 is the one steering.
    EXPECT_EQ(fingers().count, 0);
    EXPECT_EQ(fingers().v, 2);
    in().TouchDown(1, kLeft);  // and the left half jumps
    run().Step(1);
    bool jumped = false;
    for (int i = 0; i < 10; ++i, run().Step(1)) jumped = jumped || r.jumping;
    EXPECT_TRUE(jumped);
    Corvel::Constant::MyEnvironment::GetInstance().setInvert(1);
}

TEST_F(RunnerTest, TouchesOnTheHudAreIgnored) {
    ThirdPersonController& r = Begin();
    run().Tap(kLeft, 0);  // play begins even on the HUD
    // A toolkit root with its camera and one widget that covers the screen.
    auto* root = new eng::GameObject("UI Root");
    root->setLayer(eng::ui::kUILayer);
    root->AddComponent<eng::ui::UIRoot>();
    root->AddComponent<eng::ui::UIPanel>();
    auto* camObj = new eng::GameObject("Camera");
    camObj->setLayer(eng::ui::kUILayer);
    camObj->transform()->SetParent(root->transform(), false);
    camObj->AddComponent<eng::ui::UICamera>();
    auto* button = new eng::GameObject("Button");
    button->setLayer(eng::ui::kUILayer);
    button->transform()->SetParent(root->transform(), false);
    auto* w = button->AddComponent<eng::ui::UIWidget>();
    w->width = 1400;
    w->height = 800;
    button->AddComponent<eng::ui::UICollider>();
    // A physics collider on layer 19 is no HUD widget: the old ray test's target.
    auto* box = new eng::GameObject("Box");
    box->setLayer(19);
    box->AddComponent<eng::BoxCollider>()->setSize({100, 100, 100});
    run().Step(1);

    run().Tap(kRight, 1);
    run().Step(10);
    EXPECT_FALSE(r.jumping);
    // -10 is the value from before any jump press. This says more than jumping being false, which
    // would also be the case if the tap had arrived and the jump been refused, as it is during a
    // crouch.
    EXPECT_EQ(r.lastJumpButtonTime, -10) << "the tap never reached the runner";
    in().TouchDown(0, kLeft);
    run().Step(1);
    in().TouchMove(0, {300, 100});
    run().Step(1);
    // The same slide gives v 2 in the first test. Here the touch began on the widget, so it was
    // never taken as the steering finger.
    EXPECT_EQ(fingers().v, 0);
    EXPECT_EQ(fingers().count, FingerListenner::kNone);
    in().TouchUp(0, {300, 100});
    run().Step(1);

    // Hidden, the widget catches nothing: the same touches steer the runner.
    button->SetActive(false);
    // The box on layer 19 is still in the scene, so the steering and the jump below also show that
    // it blocks no touch.
    in().TouchDown(0, kLeft);
    run().Step(1);
    in().TouchMove(0, {310, 100});
    run().Step(1);
    EXPECT_EQ(fingers().v, 2);
    run().Tap(kRight, 1);
    bool jumped = false;
    for (int i = 0; i < 10; ++i, run().Step(1)) jumped = jumped || r.jumping;
    EXPECT_TRUE(jumped);
}

TEST_F(RunnerTest, FallBelowTheWaterLineFadesAHeartThenDiesBelowSix) {
    ThirdPersonController& r = Begin();
    run().Tap(kLeft, 0);
    // The slab is 10 deep around z 0, so z 30 leaves nothing underfoot. At -4.1 the runner is
    // already under the water line but still above kDeathLine, which separates the splash from the
    // death.
    r.transform()->setPosition({pos().x, -4.1f, 30});  // off the slab
    run().Step(1);
    EXPECT_EQ(hud()->count("si"), 1u);
    EXPECT_TRUE(r.splash);
    EXPECT_FALSE(game()->player_die);
    const bool died = run().StepUntil([&] { return game()->player_die; }, 200);
    EXPECT_TRUE(died);
    // Both must hold at the moment of death: more than a second on splash_time and a position
    // below kDeathLine.
    EXPECT_GT(r.splash_time, 1.0f);
    EXPECT_LT(pos().y, ThirdPersonController::kDeathLine);
    // The runner stayed under the water line for many frames, so a count still at 1 shows that the
    // effect starts once per fall and not once per frame.
    EXPECT_EQ(hud()->count("si"), 1u);
}

TEST_F(RunnerTest, MovesOfOneFrameStopAtSixUnitsAlongX) {
    ThirdPersonController& r = Begin();
    const float x0 = pos().x;
    // Clears what the settling frames of Begin left in the sum. No Step follows, so all the moves
    // count against one frame: -4 passes whole, the second -4 is cut to -2, and -1 is dropped,
    // which makes 6.
    r.pppx = 0;
    r.move({-4, 0, 0});
    r.move({-4, 0, 0});
    r.move({-1, 0, 0});
    EXPECT_NEAR(pos().x, x0 - 6, 1e-4f);
    r.move({2, 0, 0});  // back the other way is free again
    EXPECT_NEAR(pos().x, x0 - 4, 1e-4f);
}

TEST_F(RunnerTest, RespawnBeforeAnyCheckpointGoesToTheStart) {
    ThirdPersonController& r = Begin();
    const eng::Vector3 start = r.startPosition->position();
    // An empty checkpoint makes Relive fall back to startPosition. The runner is first moved well
    // away, so that a Relive which did nothing would fail.
    r.checkpoint = {};
    r.transform()->setPosition({-20, 5, 0});
    r.Relive();
    EXPECT_NEAR(pos().x, start.x, 1e-4f);
    EXPECT_NEAR(pos().y, groundY_ - 0.1f, 0.02f);  // standing 0.01 above, waiting 0.1
}

TEST_F(RunnerTest, RespawnAndLevelStartSwitchEveryRendererBackOn) {
    ThirdPersonController& r = Begin();
    auto* body = new eng::GameObject("Body");
    body->transform()->SetParent(r.transform(), false);
    body->AddComponent<eng::MeshRenderer>();
    auto* hand = new eng::GameObject("Hand");
    hand->transform()->SetParent(body->transform(), false);
    hand->AddComponent<eng::MeshRenderer>();
    auto renderers = [&] { return r.gameObject()->GetComponentsInChildren<eng::Renderer>(true); };
    // Guards the loops below, which would pass without checking anything if the list were empty.
    ASSERT_GE(renderers().size(), 2u);
    for (bool relive : {true, false}) {
        SCOPED_TRACE(relive ? "Relive" : "restart");
        // Everything is switched off, and seen to be off, before each call, so a renderer found on
        // afterwards was switched on by Relive or restart.
        ThirdPersonController::EnAble(false, r.transform());
        for (auto* x : renderers()) EXPECT_FALSE(x->enabled()) << x->gameObject()->name();
        if (relive)
            r.Relive();
        else
            r.restart();
        for (auto* x : renderers()) EXPECT_TRUE(x->enabled()) << x->gameObject()->name();
    }
    // EnAble reaches only the given object and what lies below it.
    ThirdPersonController::EnAble(false, body->transform());
    // hand was not named in the call; it goes dark as a child of body. The next call goes the
    // other way, lighting hand while body above it stays off.
    EXPECT_FALSE(hand->GetComponent<eng::MeshRenderer>()->enabled());
    ThirdPersonController::EnAble(true, hand->transform());
    EXPECT_TRUE(hand->GetComponent<eng::MeshRenderer>()->enabled());
    EXPECT_FALSE(body->GetComponent<eng::MeshRenderer>()->enabled());
}

TEST_F(RunnerTest, IsMovingReadsTheRawAxesAndDelayGotoWinsAfterASecond) {
    ThirdPersonController& r = Begin();
    struct Case {
        eng::KeyCode key;
        bool moving;
    };
    // W and the left arrow feed the movement axes, Space does not. The release and the step after
    // it bring the axes back to rest before the next key.
    for (const Case& c :
         {Case{eng::KeyCode::W, true}, Case{eng::KeyCode::LeftArrow, true}, Case{eng::KeyCode::Space, false}}) {
        in().KeyDown(c.key);
        run().Step(1);
        EXPECT_EQ(r.IsMoving(), c.moving) << static_cast<int>(c.key);
        in().KeyUp(c.key);
        run().Step(1);
        EXPECT_FALSE(r.IsMoving());
    }

    auto* anim = r.gameObject()->GetComponent<eng::Animation>();
    if (!anim) anim = r.gameObject()->AddComponent<eng::Animation>();
    auto win = std::make_shared<eng::AnimationClip>();
    win->setClipName("win_01");
    win->setLength(1);
    anim->AddClip(win);
    // A runner whose clips are incomplete loses its _animation at set-up, as RunnerClipTest shows,
    // so it is set again here for DelayGoto to have something to play on.
    r._animation = anim;
    r.StartRoutine(r.DelayGoto());
    run().Step(45);  // 0.9 s
    EXPECT_FALSE(anim->IsPlaying("win_01"));
    // Now 55 steps, or 1.1 s, have passed. The clip began about 0.1 s ago and lasts 1 s, so it is
    // still playing when checked.
    run().Step(10);
    EXPECT_TRUE(anim->IsPlaying("win_01"));
}

}  // namespace
