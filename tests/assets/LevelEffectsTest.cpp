// The in-level effects as the shipped levels and templates place them: the far
// ranges that keep their place with the runner, the scenery birds, and the small
// followers and one-shot effects, each doing its part in a real level.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/effects/FollowBackground.h"
#include "level/runner/ThirdPersonController.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/AutoPlayer.h"

namespace {

class LevelEffectsTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        host->answer("isFullScreenSmallIsShowing", false);
    }

    // Opens a level of the real game and runs its first frames.
    GameController* Open(eng::HeadlessRunner& run, int scene, int level) {
        env().setScene(scene);
        env().setLv(level);
        env().setCharacter(1);
        if (!run.LoadScene("Playing")) return nullptr;
        run.Step(10);
        GameController* g = GameController::instance.get();
        return g && g->playerController ? g : nullptr;
    }
};

// Each scene's background carries its far ranges on a follower that the level build
// gives the runner: as the runner runs down the course the strip keeps level with it
// in x and stays at y = 0, z = 0, while the ranges keep their own places on it.
TEST_F(LevelEffectsTest, TheFarRangesFollowTheRunnerInXOnly) {
    for (int scene = 1; scene <= 4; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        eng::HeadlessRunner run;
        GameController* g = Open(run, scene, 1);
        ASSERT_TRUE(g);
        ASSERT_TRUE(g->Background);
        FollowBackground* far = g->follow_background.get();
        ASSERT_TRUE(far) << "the background has no follower";
        EXPECT_TRUE(far->transform()->IsChildOf(g->Background->transform())) << "the background's own follower";
        ThirdPersonController* runner = g->playerController.get();
        EXPECT_EQ(far->tt.get(), runner->transform());
        ASSERT_GT(far->transform()->childCount(), 4);
        eng::Transform* range = far->transform()->GetChild(0);
        const eng::Vector3 onStrip = range->localPosition();
        EXPECT_LT(onStrip.z, -90) << "the ranges stand far beyond the lane";

        const float startX = runner->transform()->position().x;
        AutoPlayer player(run.engine());
        player.Play(6);
        const eng::Vector3 r = runner->transform()->position();
        ASSERT_LT(r.x, startX - 10) << "the runner got under way";
        const eng::Vector3 at = far->transform()->position();
        // The follower reads the runner in its own frame step: at most one frame's run behind.
        EXPECT_NEAR(at.x, r.x, 0.1f);
        EXPECT_EQ(at.y, 0);
        EXPECT_EQ(at.z, 0);
        EXPECT_EQ(range->localPosition(), onStrip);
        EXPECT_NEAR(range->position().x, r.x + onStrip.x, 0.1f);
    }
}

}  // namespace
