// Ground made of pieces laid end to end, as the levels are: the runner crosses the
// seams onto a conveyor belt and off it again on its feet. (A ground ray that read a
// seam as a slope once knocked it down there.)
#include "tests/level/RunnerFixture.h"

namespace {

class GroundSeamTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // Three pieces whose tops are at y = 0, meeting at x = -4 and x = -8; the
        // middle one is a belt carrying toward +x, against the run.
        Write("Resources/Scenes/1/S.prefab.json", R"({"name": "S",
          "components": [{"type": "Attribute", "Length": 10, "start": {"ref": "P1"}, "end": {"ref": "P3"}}],
          "children": [
            {"name": "P1", "components": [{"type": "PlatForm"}],
             "children": [{"name": "Ground", "layer": 16, "position": [-2, -0.5, 0],
                           "components": [{"type": "BoxCollider", "size": [4, 1, 10]}]}]},
            {"name": "P2", "position": [-4, 0, 0], "components": [{"type": "PlatForm"}],
             "children": [{"name": "Ground", "layer": 16, "position": [-2, -0.5, 0],
                           "components": [{"type": "BoxCollider", "size": [4, 1, 10]},
                                          {"type": "ConveyerBelt", "speed": [1, 0, 0]}]}]},
            {"name": "P3", "position": [-8, 0, 0], "components": [{"type": "PlatForm"}],
             "children": [{"name": "Ground", "layer": 16, "position": [-20, -0.5, 0],
                           "components": [{"type": "BoxCollider", "size": [40, 1, 10]}]}]},
            {"name": "start", "position": [-1, 1, 0]}]})");
    }
};

TEST_F(GroundSeamTest, TheRunnerCrossesSeamsOntoAndOffABeltOnItsFeet) {
    ThirdPersonController& r = Begin();
    Slide({300, 100});
    float onBelt = 0;
    for (int i = 0; i < 400 && pos().x > -12; ++i) {
        run().Step(1);
        ASSERT_TRUE(r.isControllable) << "knocked down at x = " << pos().x;
        ASSERT_FALSE(r.isRestart) << "at x = " << pos().x;
        if (pos().x < -4 && pos().x > -8) onBelt += kStep;
    }
    EXPECT_LT(pos().x, -12) << "the runner ran on past both seams";
    EXPECT_NEAR(pos().y, 0.01f, 1e-3f) << "on the ground";
    // The belt carried it back: 4 units took longer than at the plain run speed.
    EXPECT_GT(onBelt, 4 / r.runSpeed + 0.1f);
}

}  // namespace
