/*
 * Drives the engine through HeadlessRunner: a scripted tap is seen by a component that polls the
 * input in Update, and data scenes are loaded by name, searched and summarised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/HeadlessRunner.h"
#include "engine/input/Input.h"

namespace {

// Records the touch phases the game sees, frame by frame.
class TouchProbe : public eng::Component {
    ENG_OBJECT(TouchProbe, eng::Component)
    std::vector<eng::TouchPhase> phases;
    void Update() override {
        for (int i = 0; i < eng::Input::touchCount(); ++i) phases.push_back(eng::Input::GetTouch(i).phase);
    }
};

}  // namespace

ENG_REGISTER(TouchProbe) {}

namespace {

TEST(HeadlessRunnerTest, ScriptedTapReachesGameCode) {
    eng::HeadlessRunner runner;
    auto* probe = (new eng::GameObject("probe"))->AddComponent<TouchProbe>();
    runner.Step(1);
    runner.Tap({640, 360});
    EXPECT_EQ(probe->phases, (std::vector<eng::TouchPhase>{eng::TouchPhase::Began, eng::TouchPhase::Ended}));
    runner.Step(1);
    // phases only ever grows, so a size still at 2 means this frame added no touch.
    EXPECT_EQ(probe->phases.size(), 2u) << "an ended touch is gone the frame after";
}

TEST(HeadlessRunnerTest, LoadsDataScenesAndReports) {
    eng::HeadlessRunner runner;
    ASSERT_TRUE(runner.LoadScene("Sample"));
    EXPECT_NE(runner.Find("Pillar/Top"), nullptr);
    EXPECT_FALSE(runner.LoadScene("NoSuchScene"));
    runner.Step(59);
    // The failed load above returned false and left Sample as the scene reported.
    EXPECT_NE(runner.Summary().find("scene \"Sample\""), std::string::npos);
}

}  // namespace
