// The tutorial level as shipped: the scene "Noviceguidance" with its HUD, zones and
// the level a new player gets, played through the real touch input. Each of the six
// prompts opens in its turn, with its text and its gesture picture alone, and closes
// once the runner does what it asks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiDriver.h"
#include "level/GameController.h"
#include "level/runner/TextController.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/info/Tips.h"
#include "tests/profile/ProfileFixture.h"

namespace {

constexpr eng::Vector2 kMove{320, 260};  // the movement half (left)
constexpr eng::Vector2 kJump{960, 260};  // the jump half (right)

class TutorialLevelTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        host->answer("isFullScreenSmallIsShowing", false);
        sink_ = eng::Log::addSink([this](const eng::LogLine& l) {
            if (l.level == eng::LogLevel::Error) errors_ += l.tag + ": " + l.text + "\n";
        });
        run_ = std::make_unique<eng::HeadlessRunner>();
        run_->input().setSource(eng::PointerSource::Screen);  // a phone: the prompts speak of thumbs
        ASSERT_TRUE(run_->LoadScene("Noviceguidance"));
        run_->Step(10);  // the markers register and are sorted on the seventh frame
        g_ = GameController::instance.get();
        ASSERT_TRUE(g_ && g_->playerController) << errors_;
        tc_ = g_->gameObject()->GetComponent<TextController>();
        ASSERT_TRUE(tc_);
    }
    void TearDown() override {
        run_.reset();  // the scene goes before the profile it listens to
        eng::Log::removeSink(sink_);
        ProfileTest::TearDown();
    }

    ThirdPersonController& runner() { return *g_->playerController; }
    eng::ScriptedInput& in() { return run_->input(); }

    // One frame of play: the jump finger goes up again after a tap, and the runner
    // jumps each gap it comes to, as a player who has learnt to would.
    void Frame() {
        ThirdPersonController& r = runner();
        if (!knocks_ && r.isRestart && !tripped_) {
            // Not asked for: the prompts after it would be off by one, so say where.
            ADD_FAILURE() << "the runner was knocked down on its way: " << State();
            tripped_ = true;
        }
        if (jumpDown_) {
            in().TouchUp(1, kJump);
            jumpDown_ = false;
        } else if (r.isControllable && !r.isRestart && !r.jumping && r.grounded && JumpAhead()) {
            Tap();
        }
        run_->Step(1);
    }
    template <typename Pred>
    bool PlayUntil(Pred pred, int frames = 900) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    std::string State() {
        const eng::Vector3 p = runner().transform()->position();
        return "runner at x = " + std::to_string(p.x) + ", y = " + std::to_string(p.y) +
               ", grounded " + std::to_string(runner().grounded) + ", jumping " + std::to_string(runner().jumping) +
               ", controllable " + std::to_string(runner().isControllable) + ", won " + std::to_string(runner().win);
    }
    // A gap or a step up just ahead.
    bool JumpAhead() {
        const eng::Vector3 p = runner().transform()->position();
        eng::RaycastHit hit;
        bool ground = false;
        for (float d : {0.8f, 1.1f})
            if (eng::Physics::Raycast({p.x - d, p.y + 2.5f, 0}, {0, -1, 0}, hit, 5, ThirdPersonController::kGroundMask)) {
                if (hit.point.y > p.y + 0.2f) return true;
                ground = true;
            }
        return !ground;
    }
    // Level ground 2 units either side: somewhere a knocked-down body lies free.
    bool OnFlatGround() {
        const eng::Vector3 p = runner().transform()->position();
        eng::RaycastHit hit;
        for (float d : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f})
            if (!eng::Physics::Raycast({p.x + d, p.y + 1.5f, 0}, {0, -1, 0}, hit, 3, ThirdPersonController::kGroundMask) ||
                std::abs(hit.point.y - p.y) > 0.05f)
                return false;
        return true;
    }
    void Tap() {
        in().TouchDown(1, kJump);
        jumpDown_ = true;
    }
    // The movement finger slides to `to` (from where it went down).
    void Slide(eng::Vector2 to) {
        in().TouchMove(0, to);
        Frame();
    }

    // The prompt shown is `step`: its text from the catalogue, its picture alone.
    void ExpectShown(int step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(tc_->num, step);
        EXPECT_EQ(eng::ui::UiDriver::LabelText("HUD/GamePage/Hint/Label").value_or("<none>"),
                  env().getTips(step + 1)->text);
        EXPECT_TRUE(eng::ui::UiDriver::IsShown("HUD/GamePage/Hint"));
        ASSERT_EQ(tc_->GesturePage.size(), 6u);
        for (int k = 0; k < 6; ++k) {
            ASSERT_TRUE(tc_->GesturePage[static_cast<size_t>(k)]) << k;
            EXPECT_EQ(tc_->GesturePage[static_cast<size_t>(k)]->activeInHierarchy(), k == step) << k;
        }
    }
    void ExpectClosed(int step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(tc_->num, -1);
        EXPECT_FALSE(tc_->GesturePage[static_cast<size_t>(step)]->activeSelf());
    }
    bool Opened(int step) { return tc_->num == step; }

    std::unique_ptr<eng::HeadlessRunner> run_;
    GameController* g_ = nullptr;
    TextController* tc_ = nullptr;
    bool jumpDown_ = false;
    bool knocks_ = false;   // the test knocks the runner down now
    bool tripped_ = false;  // a knock-down it did not ask for was reported
    std::string errors_;
    int sink_ = 0;
};

TEST_F(TutorialLevelTest, TheSixPromptsOpenInTurnAndCloseOnWhatTheyAsk) {
    for (auto& page : tc_->GesturePage) ASSERT_TRUE(page && !page->activeSelf()) << "a picture shows before play";

    // 0: the first touch starts play and asks for a run; a slide right runs.
    in().TouchDown(0, kMove);
    Frame();
    ExpectShown(0);
    Slide(kMove + eng::Vector2{120, 0});
    ASSERT_TRUE(PlayUntil([&] { return tc_->num == -1; }, 5));
    ExpectClosed(0);

    // 1: a zone asks to walk back; sliding left walks back, then on again.
    ASSERT_TRUE(PlayUntil([&] { return Opened(1); })) << "x = " << runner().transform()->position().x;
    ExpectShown(1);
    Slide(kMove - eng::Vector2{120, 0});
    ASSERT_TRUE(PlayUntil([&] { return tc_->num == -1; }, 5));
    EXPECT_TRUE(runner().movingBack);
    ExpectClosed(1);
    Slide(kMove + eng::Vector2{120, 0});

    // 2: a zone asks for a jump; a tap on the right half jumps.
    ASSERT_TRUE(PlayUntil([&] { return Opened(2); })) << "x = " << runner().transform()->position().x;
    ExpectShown(2);
    Tap();
    ASSERT_TRUE(PlayUntil([&] { return tc_->num == -1; }, 5));
    ExpectClosed(2);

    // 3: a zone asks for a crouch; a slide down crouches (and stops), then on again.
    ASSERT_TRUE(PlayUntil([&] { return Opened(3); })) << "x = " << runner().transform()->position().x;
    ExpectShown(3);
    Slide(kMove - eng::Vector2{0, 120});
    ASSERT_TRUE(PlayUntil([&] { return tc_->num == -1; }, 5));
    EXPECT_TRUE(runner().isCrouching);
    ExpectClosed(3);
    Slide(kMove + eng::Vector2{120, 0});

    // 4: a zone asks for a jump on the run; a tap while running does it.
    ASSERT_TRUE(PlayUntil([&] { return Opened(4); })) << "x = " << runner().transform()->position().x;
    ExpectShown(4);
    EXPECT_GT(runner().moveSpeed, 0);
    Tap();
    ASSERT_TRUE(PlayUntil([&] { return tc_->num == -1; }, 5));
    ExpectClosed(4);

    // 5: knocked down, the runner lies stuck until a tap gets it up; each time.
    knocks_ = true;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("knock-down " + std::to_string(round));
        ASSERT_TRUE(PlayUntil([&] { return runner().grounded && !runner().jumping && OnFlatGround(); })) << State();
        runner().trigger();  // a hit, as an obstacle gives
        ASSERT_TRUE(PlayUntil([&] { return Opened(5); }, 200)) << "the runner never lay stuck";
        ExpectShown(5);
        EXPECT_TRUE(runner().isRestart);
        Tap();
        ASSERT_TRUE(PlayUntil([&] { return tc_->num == -1; }, 40));
        EXPECT_FALSE(runner().isRestart);
        ExpectClosed(5);
    }

    // Each step was logged once as shown and once as done, in order; the zones fired once.
    std::vector<std::string> log;
    for (const auto& e : analytics.events())
        if (e.name == "Tutorial_start" || e.name == "Tutorial_Complete") log.push_back(e.name + " " + *e.param("type"));
    std::vector<std::string> expected;
    for (int step = 0; step < 6; ++step)
        for (const char* name : {"Tutorial_start", "Tutorial_Complete"}) expected.push_back(name + std::string(" ") + std::to_string(step));
    expected.push_back("Tutorial_start 5");
    expected.push_back("Tutorial_Complete 5");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(g_->player_die, false);
    EXPECT_EQ(errors_, "");
}

}  // namespace
