// The runner's clips and its leg animation: which clip each state plays and at
// what speed, the checks at set-up, the win poses, and the runner's registration
// with the replay recorder.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/LegAnimator.h"
#include "level/endless/EndlessManager.h"
#include "level/replay/ReplayController.h"
#include "tests/level/RunnerFixture.h"

namespace {

// Clip name and length in seconds. Loops are the clips a runner holds.
struct ClipSpec {
    const char* name;
    float length;
    bool loop;
};
constexpr ClipSpec kClips[] = {
    {"idle", 1, true},
    {"walk", 1, true},
    {"run", 0.8f, true},
    {"back", 1, true},
    {"run_stop", 0.4f, false},
    {"jump", 0.9f, false},
    {"jump_land", 0.5f, false},
    {"jump_stand", 0.3f, false},
    {"run_jump", 0.6f, false},
    {"run_jump_land", 0.5f, false},
    {"run_jump_stand", 0.3f, false},
    {"crouch", 0.2f, false},
    {"crouched", 1, true},
    {"crouched_moving", 1, true},
    {"arise", 0.5f, false},
    {"arise2", 0.5f, false},
    {"grovel", 1, true},
    {"grovel_arise", 0.5f, false},
    {"drop", 1, true},
    {"drop1", 1, true},
    {"welcome", 1, true},
    {"failed", 1, true},
    {"win", 1.5f, false},
    {"win_01", 2, false},
};

class RunnerClipTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        for (const ClipSpec& c : kClips)
            Write(std::string("Resources/Clips/") + c.name + ".anim.json",
                  std::string(R"({"wrapMode": ")") + (c.loop ? "loop" : "once") + R"(", "length": )" +
                      std::to_string(c.length) + R"(, "curves": [{"path": "Pelvis", "property": "scale",
                      "keys": [[0, 1, 1, 1], [)" +
                      std::to_string(c.length) + R"(, 1, 1, 1]]}]})");
        WriteRunner("");
    }

    // The test runner with every clip but `missing`, a leg animator, and its
    // pelvis and head bones.
    void WriteRunner(const std::string& missing) {
        std::string clips;
        for (const ClipSpec& c : kClips)
            if (c.name != missing) clips += std::string(clips.empty() ? "" : ", ") + "\"Clips/" + c.name + "\"";
        const std::string runner = R"({"name": "Runner",
          "components": [{"type": "Animation", "clips": [)" +
                                   clips + R"(], "playAutomatically": false},
                         {"type": "ThirdPersonController", "body": {"ref": "Pelvis"}, "head": {"ref": "Pelvis/Head"}},
                         {"type": "LegAnimator"}],
          "children": [{"name": "Pelvis", "position": [0, 0.5, 0], "children": [{"name": "Head", "position": [0, 0.6, 0]}]},
                       {"name": "Trail", "components": [{"type": "TrailRenderer"}]}]})";
        for (int c = 1; c <= 4; ++c)
            Write("Resources/Character/character_0" + std::to_string(c) + ".prefab.json", runner);
    }

    eng::Animation& clips() { return *player()->gameObject()->GetComponent<eng::Animation>(); }
    bool legs() { return player()->gameObject()->GetComponent<eng::LegAnimator>()->enabled(); }
    // The clip the player is heading for: the one fading in, else the heaviest.
    std::string lead() {
        std::string best;
        float w = -1;
        for (eng::AnimationState* s : clips().mixer().states()) {
            if (!s->enabled) continue;
            const float aim = s->fading() ? s->fadeTarget() : s->weight;
            if (aim > w) {
                w = aim;
                best = s->name();
            }
        }
        return best;
    }
    eng::AnimationState& state(const std::string& name) { return *clips().state(name); }
    void StartPlay() {
        in().TouchDown(0, kLeft);
        run().Step(1);
        in().TouchUp(0, kLeft);
        run().Step(1);
    }
};

TEST_F(RunnerClipTest, EachStatePlaysItsClip) {
    ThirdPersonController& r = Begin();
    EXPECT_EQ(lead(), "welcome");
    // Play starts a while after the scene, as it does after the menus.
    run().StepSeconds(1);
    StartPlay();
    run().Step(3);
    EXPECT_EQ(lead(), "idle");
    EXPECT_TRUE(legs()) << "standing on firm ground";

    // Running; the legs are off while moving.
    Slide({300, 100});
    run().Step(3);
    EXPECT_EQ(lead(), "run");
    EXPECT_FALSE(legs());
    // A running jump: the running take-off clip at its speed, then its falling clip.
    run().Tap(kRight, 1);
    ASSERT_TRUE(run().StepUntil([&] { return r.jumping; }, 10));
    EXPECT_EQ(lead(), "run_jump");
    EXPECT_EQ(r.jump_status, 1);
    const float rise = std::sqrt(2 * 2.0f / 20);  // from the set-up's jump height and gravity
    EXPECT_NEAR(state("run_jump").speed, 0.6f / rise, 1e-4f);
    EXPECT_EQ(state("run_jump").wrapMode, eng::WrapMode::ClampForever);
    ASSERT_TRUE(run().StepUntil([&] { return r.jumpingReachedApex; }, 60));
    run().Step(1);
    EXPECT_EQ(lead(), "run_jump_land");
    ASSERT_TRUE(run().StepUntil([&] { return !r.jumping; }, 60));
    run().Step(1);
    EXPECT_EQ(lead(), "run");

    // Stopping within half a second of running: the run-stop clip, then idle.
    in().TouchUp(0, {300, 100});
    run().Step(2);
    EXPECT_EQ(lead(), "run_stop");
    EXPECT_EQ(state("run_stop").wrapMode, eng::WrapMode::ClampForever);
    run().StepSeconds(0.6f);
    EXPECT_EQ(lead(), "idle");

    // A standing jump, and the standing landing afterwards.
    run().Tap(kRight, 1);
    ASSERT_TRUE(run().StepUntil([&] { return r.jumping; }, 10));
    EXPECT_EQ(lead(), "jump");
    EXPECT_EQ(r.jump_status, 0);
    EXPECT_NEAR(state("jump").speed, 0.9f / rise, 1e-4f);
    EXPECT_NEAR(r.jumpAnimationSpeed, 0.9f / rise, 1e-4f);
    ASSERT_TRUE(run().StepUntil([&] { return r.jumpingReachedApex; }, 60));
    run().Step(1);
    EXPECT_EQ(lead(), "jump_land");
    EXPECT_FALSE(legs());
    ASSERT_TRUE(run().StepUntil([&] { return !r.jumping; }, 60));
    run().Step(1);
    EXPECT_EQ(lead(), "jump_stand");
    run().StepSeconds(0.6f);
    EXPECT_EQ(lead(), "idle");
    EXPECT_TRUE(legs());

    // Walking back, once past the start line.
    r.transform()->setPosition(pos() + eng::Vector3{-3, 0, 0});
    Slide({20, 100});
    run().Step(3);
    EXPECT_TRUE(r.movingBack);
    EXPECT_EQ(lead(), "back");
    in().TouchUp(0, {20, 100});
    run().Step(40);

    // Crouching: the crouch clip holds its last frame, then the crouched loop.
    in().TouchDown(0, {100, 300});
    run().Step(1);
    in().TouchMove(0, {110, 100});
    run().Step(2);
    EXPECT_TRUE(r.isCrouching);
    EXPECT_EQ(lead(), "crouch");
    EXPECT_EQ(state("crouch").wrapMode, eng::WrapMode::ClampForever);
    run().StepSeconds(0.3f);
    EXPECT_EQ(lead(), "crouched");
    in().TouchUp(0, {110, 100});
    run().Step(3);

    // A hit switches the legs off at once.
    run().StepSeconds(0.6f);
    ASSERT_TRUE(legs());
    r.trigger();
    EXPECT_FALSE(legs());
}

TEST_F(RunnerClipTest, GettingUpPlaysTheAriseClipForWhereTheHeadLies) {
    struct Case {
        float headX;  // the head's x against the pelvis
        const char* clip;
    } cases[] = {{-0.6f, "arise"}, {0.6f, "arise2"}, {0, "arise2"}};
    for (const Case& c : cases) {
        ThirdPersonController& r = Begin();
        run().StepSeconds(1);
        StartPlay();
        r.trigger();
        run().Step(2);
        r.head->setPosition(r.body->position() + eng::Vector3{c.headX, 0.6f, 0});
        // The ragdoll hands control back; the player taps.
        r.isControllable = true;
        r.isRestart = true;
        run().Step(1);
        run().Tap(kRight, 1);
        EXPECT_EQ(lead(), c.clip) << c.headX;
        EXPECT_EQ(state(c.clip).speed, 2) << c.headX;
        EXPECT_EQ(state(c.clip).wrapMode, eng::WrapMode::ClampForever) << c.headX;
        // Up 0.3 s later; the legs wait until a second after the getting-up began.
        const float began = r.restart_time;
        ASSERT_TRUE(run().StepUntil([&] { return !r.isRestart; }, 30)) << c.headX;
        ASSERT_TRUE(run().StepUntil([&] { return lead() == "idle"; }, 60)) << c.headX;
        EXPECT_FALSE(legs()) << c.headX;
        ASSERT_TRUE(run().StepUntil([&] { return eng::Time::time() - began >= 1.02f; }, 100));
        EXPECT_TRUE(legs()) << c.headX;
    }
}

TEST_F(RunnerClipTest, AMissingClipIsReportedAndSwitchesEveryClipOff) {
    struct Case {
        const char* missing;
        const char* line;
    } cases[] = {
        {"idle", "No idle animation found. Turning off animations."},
        {"walk", "No walk animation found. Turning off animations."},
        {"run", "No run animation found. Turning off animations."},
        {"crouch", "No run animation found. Turning off animations."},
        {"back", "No run animation found. Turning off animations."},
        {"jump_land", "No run animation found. Turning off animations."},
        {"jump", "No jump animation found and the character has canJump enabled. Turning off animations."},
    };
    for (const Case& c : cases) {
        WriteRunner(c.missing);
        eng::LogCapture log;
        ThirdPersonController& r = Begin();
        EXPECT_TRUE(log.contains(c.line)) << c.missing;
        EXPECT_FALSE(r._animation) << c.missing;
        // It still runs.
        const float x0 = pos().x;
        Slide({300, 100});
        run().Step(20);
        EXPECT_LT(pos().x, x0 - 1) << c.missing;
        in().TouchUp(0, {300, 100});
        run().Step(1);
    }
}

TEST_F(RunnerClipTest, TheWinPoseOfCharacterFourAlternatesItsTwoClips) {
    env().setCharacter(4);
    ThirdPersonController& r = Begin();
    StartPlay();
    r.win = true;
    run().Step(1);
    EXPECT_EQ(lead(), "idle");
    ASSERT_TRUE(run().StepUntil([&] { return r.ttt >= 1; }, 100));
    std::vector<std::string> seen;
    for (int i = 0; i < 400; ++i, run().Step(1)) {
        const std::string now = lead();  // empty for the frame between a clip's end and the next
        if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
    }
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], "win");
    EXPECT_EQ(seen[1], "win_01");
    EXPECT_EQ(seen[2], "win");
    EXPECT_EQ(seen[3], "win_01");
}

TEST_F(RunnerClipTest, OtherCharactersHoldTheWinClipAndEndlessFailuresWithARecordCheer) {
    ThirdPersonController& r = Begin();
    StartPlay();
    r.win = true;
    run().Step(1);
    // "win" plays once and starts again: nothing else in between.
    for (int i = 0; i < 150; ++i, run().Step(1)) ASSERT_TRUE(lead() == "win" || lead().empty()) << i << lead();
    EXPECT_EQ(lead(), "win");
    r.win = false;
    r.fail();
    run().Step(1);
    EXPECT_EQ(lead(), "failed");
    game()->isEndless = true;
    game()->endless_manager = game()->gameObject()->AddComponent<EndlessManager>();
    game()->endless_manager->win = true;
    run().Step(1);
    EXPECT_EQ(lead(), "win");
}

TEST_F(RunnerClipTest, TheRunnerAndEachOfItsObjectsAreRecordedForTheReplay) {
    ThirdPersonController& r = Begin();
    ReplayController* replay = game()->replay.get();
    ASSERT_TRUE(replay);
    std::vector<eng::GameObject*> want;
    r.gameObject()->VisitHierarchy(true, [&](eng::GameObject& o) {
        want.push_back(&o);
        return true;
    });
    ASSERT_EQ(want.size(), 4u);  // runner, pelvis, head, trail
    std::vector<eng::GameObject*> got;
    for (auto& o : replay->obstacles)
        if (std::find(want.begin(), want.end(), o.get()) != want.end()) got.push_back(o.get());
    EXPECT_EQ(got, want) << "once each, depth first";
}

}  // namespace
