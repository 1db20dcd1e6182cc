// The five-second replay over the small test level: what is recorded, how long,
// and that playback puts every registered object where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Time.h"
#include "engine/ui/UISlider.h"
#include "level/replay/ReplayController.h"
#include "tests/level/LevelFixture.h"

namespace {

struct Pose {
    eng::Vector3 position;
    eng::Quaternion rotation;
};

class ReplayTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        env().setReplay(true);
    }

    ReplayController* replay() const { return game()->replay.get(); }

    // The runner, one of its parts and the swinging obstacle with its arm. The runner
    // stands still on its own here: the test moves everything between frames, so the
    // world's pose at each sample is known exactly.
    void RegisterAll() {
        player()->setEnabled(false);
        tracked_ = {player()->gameObject(), player()->transform()->Find("Body")->gameObject(), run().Find("Swing"), run().Find("Swing")->transform()->Find("Arm")->gameObject()};
        for (eng::GameObject* g : tracked_) {
            ASSERT_NE(g, nullptr);
            replay()->add(g);
        }
    }

    // One frame of play: runner and obstacle move by frame number k, then the
    // frame runs and what the recorder took is logged by its time.
    void PlayFrame(int k) {
        const float f = static_cast<float>(k);
        player()->transform()->setPosition({-2 - 0.5f * f, 1, 0.1f * f});
        if (eng::GameObject* swing = run().Find("Swing")) {
            swing->transform()->setPosition({-20, 2 + std::sin(f * 0.4f), 0});
            swing->transform()->setEulerAngles({0, 0, 9 * f});
        }
        run().Step(1);
        if (!replay()->time.empty()) {
            std::vector<Pose> poses;
            for (eng::GameObject* g : tracked_) poses.push_back({g->transform()->position(), g->transform()->rotation()});
            log_[replay()->time.back()] = poses;
        }
    }

    // Every tracked object stands where the log has it at that time.
    void ExpectPosesAt(float t) {
        auto it = log_.find(t);
        ASSERT_NE(it, log_.end()) << "no sample at " << t;
        for (size_t i = 0; i < tracked_.size(); ++i) {
            SCOPED_TRACE(tracked_[i]->name());
            const eng::Vector3 p = tracked_[i]->transform()->position();
            EXPECT_NEAR(glm::distance(p, it->second[i].position), 0, 1e-4f) << "at " << t;
            EXPECT_NEAR(std::abs(glm::dot(tracked_[i]->transform()->rotation(), it->second[i].rotation)), 1, 1e-4f);
        }
    }

    void ExpectInStep() {
        for (const auto& r : replay()->records) {
            EXPECT_EQ(r.size(), replay()->time.size());
            EXPECT_EQ(r.rotation.size(), replay()->time.size());
        }
    }

    std::vector<eng::GameObject*> tracked_;
    std::map<float, std::vector<Pose>> log_;
};

TEST_F(ReplayTest, AfterADeathTheLastFiveSecondsPlayBackWithEveryObjectWhereItWas) {
    Open("Playing");
    RegisterAll();
    Touch();  // play begins before the recorder is armed on the seventh frame
    ASSERT_TRUE(game()->gamestart);
    int k = 0;
    while (!replay()->armed()) PlayFrame(k++);
    ExpectInStep();
    for (int i = 0; i < 40; ++i) PlayFrame(k++);  // 10 s of play
    ExpectInStep();
    // Samples more than 5 s older than the newest are gone: 5 s of 0.25 s frames, both ends kept.
    EXPECT_EQ(replay()->time.size(), 21u);
    EXPECT_FLOAT_EQ(replay()->time.back() - replay()->time.front(), 5);

    game()->playerDie();
    // Recording goes on through the transition page until the replay begins.
    float first = replay()->time.front();
    while (!game()->isReplay) {
        first = replay()->time.front();
        PlayFrame(k++);
        ASSERT_LT(k, 200);
    }
    EXPECT_FLOAT_EQ(replay()->time.front(), 0) << "times run from the first sample";
    const int n = replay()->n;
    EXPECT_EQ(n, static_cast<int>(replay()->time.size()) - 1);

    // Frame by frame the shown sample moves on at the recorded pace, every object
    // where it was then, until playback closes itself after the last one.
    int shown = -1, frames = 0;
    while (game()->isReplay) {
        ExpectPosesAt(first + replay()->time[static_cast<size_t>(replay()->count)]);
        EXPECT_GE(replay()->count, shown);
        shown = replay()->count;
        run().Step(1);
        ASSERT_LT(++frames, 40);
    }
    EXPECT_EQ(shown, n);
    EXPECT_GE(frames, n) << "one sample per frame";
    EXPECT_TRUE(replay()->time.empty()) << "closing drops the recording";
    const auto& calls = hud()->calls;
    auto at = std::find(calls.begin(), calls.end(), "ShowReplay false");
    ASSERT_NE(at, calls.end());
    EXPECT_NE(std::find(at, calls.end(), "ShowBackPage"), calls.end()) << "respawn and back page follow";
}

TEST_F(ReplayTest, PausedSamplesShareATimeAndArePassedOverTogether) {
    Open("Playing");
    RegisterAll();
    Touch();
    int k = 0;
    while (!replay()->armed()) PlayFrame(k++);
    for (int i = 0; i < 4; ++i) PlayFrame(k++);
    eng::Time::setTimeScale(0);
    for (int i = 0; i < 3; ++i) PlayFrame(k++);
    eng::Time::setTimeScale(1);
    for (int i = 0; i < 4; ++i) PlayFrame(k++);
    ExpectInStep();
    // One sample from the arming frame, then 4, 3 paused and 4: the paused ones
    // share the time of the one before them (samples 4 to 7).
    ASSERT_EQ(replay()->time.size(), 12u);
    EXPECT_LT(replay()->time[3], replay()->time[4]);
    EXPECT_EQ(replay()->time[4], replay()->time[7]);

    game()->replayBegin();
    std::vector<int> seen;
    while (game()->isReplay) {
        run().Step(1);
        if (game()->isReplay) seen.push_back(replay()->count);
        ASSERT_LT(seen.size(), 30u);
    }
    for (int middle : {5, 6}) EXPECT_EQ(std::count(seen.begin(), seen.end(), middle), 0) << "passed over together";
    EXPECT_EQ(seen.back(), 11);
}

TEST_F(ReplayTest, PlaybackWithOneSampleOrNoneClosesAtOnce) {
    for (int samples : {0, 1}) {
        SCOPED_TRACE(samples);
        Open("Playing");
        Touch();
        run().Step(7);  // armed
        ASSERT_TRUE(replay()->armed());
        replay()->removeOld();
        for (int i = 0; i < samples; ++i) run().Step(1);
        ASSERT_EQ(replay()->time.size(), static_cast<size_t>(samples));
        game()->replayBegin();
        ASSERT_TRUE(game()->isReplay);
        run().Step(1);
        EXPECT_FALSE(game()->isReplay);
    }
}

// The scrub bar: a touched slider moves playback to the nearest sample, an exact
// half going to the earlier one, and pauses; values set by playback do not count.
TEST_F(ReplayTest, ScrubbingTakesTheNearestSampleAndPauses) {
    Open("Playing");
    RegisterAll();
    auto* holder = new eng::GameObject("Scrub");
    auto* slider = holder->AddComponent<eng::ui::UISlider>();
    replay()->slider = slider;
    Touch();
    int k = 0;
    while (!replay()->armed()) PlayFrame(k++);
    replay()->Start();  // the slider was set after the recorder started: hook it now
    for (int i = 0; i < 4; ++i) PlayFrame(k++);
    ASSERT_EQ(replay()->time.size(), 5u);  // the arming frame's and four more: n = 4
    const float first = replay()->time.front();
    game()->replayBegin();
    run().Step(2);
    EXPECT_FALSE(replay()->ispause) << "playback's own slider moves are no scrub";
    EXPECT_GT(slider->value(), 0);

    struct Case {
        float value;
        int sample;
    };
    for (const Case c : {Case{0.5f, 2}, Case{0.375f, 1}, Case{0.4f, 2}, Case{0.1f, 0}, Case{1, 4}}) {
        SCOPED_TRACE(c.value);
        replay()->ispause = false;
        slider->setValue(c.value);  // as the toolkit does under the finger
        slider->onDragFinished();
        run().Step(1);
        EXPECT_EQ(replay()->count, c.sample);
        EXPECT_TRUE(replay()->ispause);
        ExpectPosesAt(first + replay()->time[static_cast<size_t>(c.sample)]);
        run().Step(3);
        EXPECT_EQ(replay()->count, c.sample) << "paused, it holds the sample";
        EXPECT_TRUE(game()->isReplay) << "a paused replay at its end does not close";
    }
    replay()->changePause();
    run().Step(1);
    EXPECT_FALSE(game()->isReplay) << "resumed at the last sample, playback closes";
}

TEST_F(ReplayTest, TheLowTierRegistersNothingAndEndlessModeHasNoRecorder) {
    Open("Playing_low");
    replay()->add(player()->gameObject());
    EXPECT_TRUE(replay()->obstacles.empty());

    Open("Endless");
    run().Step(1);
    EXPECT_EQ(run().Find("Replay"), nullptr);
}

TEST_F(ReplayTest, ObjectsDestroyedAfterArmingKeepTheRecordsInStep) {
    Open("Playing");
    RegisterAll();
    Touch();
    int k = 0;
    while (!replay()->armed()) PlayFrame(k++);
    for (int i = 0; i < 3; ++i) PlayFrame(k++);
    eng::Destroy(run().Find("Swing"));
    tracked_.resize(2);
    for (int i = 0; i < 3; ++i) PlayFrame(k++);
    ExpectInStep();
    game()->replayBegin();
    EXPECT_TRUE(run().StepUntil([&] { return !game()->isReplay; }, 20)) << "plays to its end without the obstacle";
}

}  // namespace
