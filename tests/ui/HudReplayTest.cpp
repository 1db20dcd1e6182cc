// The replay page of the real HUD: after a death the recording plays, the pause
// and play buttons take turns, and the scrub bar moves playback under the finger.
#include <gtest/gtest.h>

#include "engine/ui/UISlider.h"
#include "level/replay/ReplayController.h"
#include "tests/ui/HudFixture.h"

namespace {

class HudReplayTest : public HudTest {
protected:
    ReplayController* replay() const { return game()->replay.get(); }
};

TEST_F(HudReplayTest, PauseFlipsWithPlayAndTheSliderScrubsThroughTheRecording) {
    env().setReplay(true);
    Open("Playing");
    Touch();
    run().Step(12);  // three seconds of play, recorded
    FallToDeath();
    ASSERT_TRUE(run().StepUntil([&] { return game()->isReplay; }, 20));
    ASSERT_NE(replay()->slider.get(), nullptr) << "the scene gives the recorder its scrub bar";
    EXPECT_TRUE(Shown("Replay_Pause"));
    EXPECT_FALSE(Shown("Replay_Pause_Play"));
    const int n = replay()->n;
    ASSERT_GE(n, 12);

    run().Step(3);
    const int playing = replay()->count;
    EXPECT_GT(playing, 0);
    EXPECT_NEAR(replay()->slider->value(), static_cast<float>(playing) / static_cast<float>(n), 1e-4f);

    Click("Replay_Pause");
    run().Step(3);
    EXPECT_TRUE(replay()->ispause);
    EXPECT_EQ(replay()->count, playing) << "paused playback holds its sample";
    EXPECT_TRUE(Shown("Replay_Pause_Play"));
    EXPECT_FALSE(Shown("Replay_Pause"));
    Click("Replay_Pause_Play");
    run().Step(1);
    EXPECT_FALSE(replay()->ispause);
    EXPECT_GT(replay()->count, playing);

    // A touch at the middle of the bar: the sample nearest half way, paused there.
    eng::GameObject* bar = eng::ui::UiDriver::FindClickable("Replay_Slider");
    ASSERT_NE(bar, nullptr);
    const auto middle = eng::ui::UiDriver::ScreenPointOf(*bar);
    ASSERT_TRUE(middle.has_value());
    eng::ui::UiDriver::ClickAt(*middle);
    run().Step(1);
    const float v = replay()->slider->value() * static_cast<float>(n);
    const int expected = static_cast<int>(std::floor(v)) + (v - std::floor(v) > 0.5f ? 1 : 0);
    EXPECT_NEAR(replay()->slider->value(), 0.5f, 0.02f);
    EXPECT_EQ(replay()->count, expected);
    EXPECT_TRUE(replay()->ispause);
    const eng::Vector3 runnerAt = runner()->transform()->position();
    const auto& record = replay()->records.front();
    EXPECT_EQ(record.t->position(), record.position[static_cast<size_t>(expected)]);
    run().Step(2);
    EXPECT_EQ(runner()->transform()->position(), runnerAt) << "the runner stays at the scrubbed sample";

    // Play on from there: playback runs to the last sample and closes by itself.
    Click("Replay_Pause_Play");
    ASSERT_TRUE(run().StepUntil([&] { return !game()->isReplay; }, 40));
    EXPECT_FALSE(Shown("ReplayPage"));
}

}  // namespace

namespace {

// The level scenes give the controller the game's emoticons to show at a knock-down.
TEST_F(HudReplayTest, AKnockDownShowsOneOfTheScenesEmoticons) {
    Open("Playing");
    ASSERT_EQ(game()->e.size(), 6u);
    game()->showExpression();
    EXPECT_EQ(game()->e_num, 1);
    ASSERT_TRUE(run().StepUntil([&] { return game()->e_num == 0; }, 12)) << "and it ends by itself";
}

}  // namespace
