// The desktop's keys and mouse in the real level scene: they feed the same movement
// pad as the fingers, so they run, walk back, crouch and jump under the pad's rules.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/HeadlessRunner.h"
#include "engine/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiDriver.h"
#include "level/GameController.h"
#include "level/runner/FingerListenner.h"
#include "level/runner/TextController.h"
#include "level/runner/ThirdPersonController.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using eng::KeyCode;

constexpr eng::Vector2 kLeftHalf{320, 260};
constexpr eng::Vector2 kRightHalf{960, 260};

class DesktopControlsTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        host->answer("isFullScreenSmallIsShowing", false);
        env().setScene(1);
        env().setLv(1);
        env().setCharacter(1);
    }
    void TearDown() override {
        run_.reset();  // the scene goes before the profile it listens to
        eng::Time::setTimeScale(1);
        ProfileTest::TearDown();
    }
    void Load(const char* scene = "Playing") {
        run_ = std::make_unique<eng::HeadlessRunner>();
        ASSERT_TRUE(run_->LoadScene(scene));
        run_->Step(10);  // the markers register and are sorted on the seventh frame
        g_ = GameController::instance.get();
        ASSERT_TRUE(g_ && g_->playerController) << run_->Summary();
        pad_ = g_->gameObject()->GetComponent<FingerListenner>();
        ASSERT_TRUE(pad_);
    }

    ThirdPersonController& runner() { return *g_->playerController; }
    eng::ScriptedInput& in() { return run_->input(); }
    float x() { return runner().transform()->position().x; }
    void Step(int frames = 1) { run_->Step(frames); }
    // Starts play with a run-key press and lets go of it again.
    void StartPlay() {
        in().PressKey(KeyCode::D);
        Step(3);
        ASSERT_TRUE(g_->gamestart);
        Step(20);  // settle on the ground
    }
    bool Grounded(float atX) {
        eng::RaycastHit hit;
        const float y = runner().transform()->position().y;
        return eng::Physics::Raycast({atX, y + 2.5f, 0}, {0, -1, 0}, hit, 6, ThirdPersonController::kGroundMask);
    }

    std::unique_ptr<eng::HeadlessRunner> run_;
    GameController* g_ = nullptr;
    FingerListenner* pad_ = nullptr;
};

TEST_F(DesktopControlsTest, EachKeyHeldMovesThePadAndLettingGoReleasesIt) {
    Load();
    StartPlay();
    struct Case {
        KeyCode key;
        float v;
        bool crouch;
    };
    const Case cases[] = {
        {KeyCode::RightArrow, 2, false}, {KeyCode::D, 2, false},           {KeyCode::LeftArrow, -1, false},
        {KeyCode::A, -1, false},         {KeyCode::DownArrow, 0, true},    {KeyCode::S, 0, true},
        {KeyCode::LeftControl, 0, true}, {KeyCode::RightControl, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::KeyCodeName(c.key));
        const float before = x();
        in().KeyDown(c.key);
        Step(30);
        EXPECT_EQ(pad_->v, c.v);
        EXPECT_EQ(pad_->inputcrouch, c.crouch);
        EXPECT_TRUE(pad_->keysHold());
        if (c.crouch) {
            EXPECT_NEAR(x(), before, 0.05f);
        } else {
            // Forward is -x.
            EXPECT_EQ(runner().movingBack, c.v < 0);
            EXPECT_GT(runner().moveSpeed, 0);
            EXPECT_TRUE(c.v > 0 ? x() < before - 0.5f : x() > before + 0.5f) << before << " -> " << x();
        }
        in().KeyUp(c.key);
        Step(30);
        EXPECT_EQ(pad_->v, 0);
        EXPECT_FALSE(pad_->inputcrouch);
        EXPECT_FALSE(pad_->keysHold());
        EXPECT_FALSE(runner().isCrouching);
    }
}

TEST_F(DesktopControlsTest, TheKeyPressedLastWinsAndCrouchStopsTheRun) {
    Load();
    StartPlay();
    in().KeyDown(KeyCode::RightArrow);
    Step(2);
    in().KeyDown(KeyCode::A);
    Step(2);
    EXPECT_EQ(pad_->v, -1);
    in().KeyUp(KeyCode::A);
    Step(2);
    EXPECT_EQ(pad_->v, 2);  // Right is still held
    in().KeyDown(KeyCode::S);
    Step(2);
    EXPECT_EQ(pad_->v, 0);
    EXPECT_TRUE(pad_->inputcrouch);
    EXPECT_TRUE(run_->StepUntil([&] { return runner().isCrouching; }, 10));
    // A jump key while crouching does nothing, as a tap does not.
    in().PressKey(KeyCode::Space);
    Step(1);
    EXPECT_FALSE(pad_->inputjump);
    Step(10);
    EXPECT_FALSE(runner().jumping);
    in().KeyUp(KeyCode::S);
    Step(2);
    EXPECT_EQ(pad_->v, 2);
    EXPECT_FALSE(pad_->inputcrouch);
}

TEST_F(DesktopControlsTest, TheFirstPressStartsPlayButAJumpKeyDoesNotJump) {
    Load();
    const float start = x();
    in().PressKey(KeyCode::W);
    Step(2);
    EXPECT_TRUE(g_->gamestart);
    Step(20);
    EXPECT_FALSE(runner().jumping);
    EXPECT_NEAR(x(), start, 0.05f);
}

TEST_F(DesktopControlsTest, EveryJumpKeyAndTheRightMouseButtonJump) {
    Load();
    StartPlay();
    for (KeyCode key : {KeyCode::Space, KeyCode::UpArrow, KeyCode::W, KeyCode::Mouse1}) {
        SCOPED_TRACE(eng::KeyCodeName(key));
        ASSERT_TRUE(run_->StepUntil([&] { return runner().grounded && !runner().jumping; }, 200));
        Step(10);  // past the landing pause
        in().PressKey(key);
        EXPECT_TRUE(run_->StepUntil([&] { return runner().jumping; }, 10));
    }
}

TEST_F(DesktopControlsTest, RightMouseButtonJumpsWhileTheLeftButtonHoldsTheRun) {
    Load();
    // The left button is finger 0: down on the movement half, dragged right, held.
    in().TouchDown(0, kLeftHalf);
    Step(2);
    ASSERT_TRUE(g_->gamestart);
    in().TouchMove(0, kLeftHalf + eng::Vector2{120, 0});
    Step(30);
    ASSERT_EQ(pad_->v, 2);
    ASSERT_GT(runner().moveSpeed, 0);
    in().PressKey(KeyCode::Mouse1);
    EXPECT_TRUE(run_->StepUntil([&] { return runner().jumping; }, 10));
    EXPECT_EQ(pad_->v, 2);  // still running: a running jump
    EXPECT_EQ(runner().jump_status, 1);
    // The keys wait while the finger holds the pad, as a second finger would.
    in().KeyDown(KeyCode::LeftArrow);
    Step(2);
    EXPECT_EQ(pad_->v, 2);
    EXPECT_FALSE(pad_->keysHold());
    in().KeyUp(KeyCode::LeftArrow);
    in().TouchUp(0, kLeftHalf + eng::Vector2{120, 0});
    Step(2);
    EXPECT_EQ(pad_->v, 0);
}

TEST_F(DesktopControlsTest, AJumpFromARunCrossesTheFirstGap) {
    // Level 1-2 opens on a plain gap: nothing before it holds the runner back.
    env().setLv(2);
    Load();
    // The first gap ahead of the start: ground missing below, forward being -x.
    const float start = x();
    std::optional<float> gapNear, gapFar;
    for (float d = 0.5f; d < 80 && !gapFar; d += 0.1f) {
        const bool ground = Grounded(start - d);
        if (!ground && !gapNear) gapNear = start - d;
        if (ground && gapNear) gapFar = start - d;
    }
    ASSERT_TRUE(gapNear && gapFar) << "no gap in the first 80 units of level 1-2";

    const int lives = g_->life;
    in().KeyDown(KeyCode::RightArrow);
    ASSERT_TRUE(run_->StepUntil([&] { return x() < *gapNear + 1.0f; }, 1200)) << "x = " << x();
    in().PressKey(KeyCode::Space);
    ASSERT_TRUE(run_->StepUntil([&] { return runner().jumping; }, 10));
    EXPECT_EQ(runner().jump_status, 1);
    ASSERT_TRUE(run_->StepUntil([&] { return !runner().jumping && runner().grounded; }, 300));
    EXPECT_LT(x(), *gapFar) << "landed short of the gap's far edge at " << *gapFar;
    Step(60);
    EXPECT_FALSE(g_->player_die);
    EXPECT_EQ(g_->life, lives);
    EXPECT_GT(runner().transform()->position().y, -1.0f);
}

TEST_F(DesktopControlsTest, MirroredControlsSwapTheScreenHalvesButNotTheKeys) {
    env().setInvert(-1);
    Load();
    StartPlay();
    in().KeyDown(KeyCode::RightArrow);
    Step(20);
    EXPECT_EQ(pad_->v, 2);
    EXPECT_FALSE(runner().movingBack);
    in().KeyUp(KeyCode::RightArrow);
    ASSERT_TRUE(run_->StepUntil([&] { return runner().grounded && !runner().jumping; }, 200));
    Step(10);
    in().PressKey(KeyCode::Space);
    EXPECT_TRUE(run_->StepUntil([&] { return runner().jumping; }, 10));
    ASSERT_TRUE(run_->StepUntil([&] { return runner().grounded && !runner().jumping; }, 300));
    Step(10);

    // The pointer's halves are swapped: the left half jumps, the right one moves.
    in().TouchDown(1, kLeftHalf);
    Step(1);
    EXPECT_TRUE(pad_->inputjump || runner().jumping);
    in().TouchUp(1, kLeftHalf);
    ASSERT_TRUE(run_->StepUntil([&] { return runner().grounded && !runner().jumping; }, 300));
    in().TouchDown(0, kRightHalf);
    Step(1);
    in().TouchMove(0, kRightHalf + eng::Vector2{120, 0});
    Step(5);
    EXPECT_EQ(pad_->count, 0);
    EXPECT_EQ(pad_->v, 2);
}

TEST_F(DesktopControlsTest, APausedGameHearsNoJumpKey) {
    Load();
    StartPlay();
    eng::Time::setTimeScale(0);
    in().PressKey(KeyCode::W);
    Step(3);
    EXPECT_FALSE(pad_->inputjump);
    eng::Time::setTimeScale(1);
    Step(20);
    EXPECT_FALSE(runner().jumping);
}

TEST_F(DesktopControlsTest, TutorialPromptsNameTheKeysOnTheDesktop) {
    Load("Noviceguidance");
    TextController* tc = g_->gameObject()->GetComponent<TextController>();
    ASSERT_TRUE(tc);
    // A jump key starts play without moving: the first step stays open.
    in().PressKey(KeyCode::W);
    Step(3);
    ASSERT_EQ(tc->num, 0);
    EXPECT_EQ(eng::ui::UiDriver::LabelText("HUD/GamePage/Hint/Label"), "Hold Right or D to run.");
    in().KeyDown(KeyCode::RightArrow);
    EXPECT_TRUE(run_->StepUntil([&] { return tc->num == -1; }, 30));
    EXPECT_GT(runner().moveSpeed, 0);
}

}  // namespace
