// The in-level effects as the shipped levels and templates place them: the far
// ranges that keep their place with the runner, the scenery birds, and the small
// followers and one-shot effects, each doing its part in a real level.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "level/GameController.h"
#include "level/effects/FollowBackground.h"
#include "level/effects/hawk.h"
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

// The bird as its template makes it: on its eleventh frame it starts its flight,
// looping at 0.3 times the clip's speed, and the flight carries the body round a
// circle about the bird's place while the wings beat.
TEST_F(LevelEffectsTest, TheBirdTakesOffOnItsEleventhFrameAndCircles) {
    eng::HeadlessRunner run;
    ASSERT_TRUE(Open(run, 1, 1));
    auto t = eng::Resources::Load<eng::Template>("Effects/Hawk");
    ASSERT_TRUE(t);
    eng::GameObject* bird = eng::Instantiate(*t);
    bird->transform()->setPosition({-20, 2, -15});
    auto* h = bird->GetComponent<hawk>();
    auto* anim = bird->GetComponent<eng::Animation>();
    ASSERT_TRUE(h && anim && h->flyAnimation);
    ASSERT_TRUE(bird->GetComponentInChildren<eng::SkinnedMeshRenderer>());
    eng::Transform* body = run.Find("Hawk(Clone)/Pivot/Body")->transform();
    eng::Transform* wing = run.Find("Hawk(Clone)/Pivot/Body/WingL")->transform();
    const std::string fly = h->flyAnimation->clipName();

    run.Step(10);
    EXPECT_TRUE(h->enabled());
    EXPECT_FALSE(anim->IsPlaying(fly));
    run.Step(1);
    EXPECT_FALSE(h->enabled()) << "it switches itself off once the flight runs";
    ASSERT_TRUE(anim->IsPlaying(fly));
    EXPECT_FLOAT_EQ(anim->state(fly)->speed, 0.3f);
    EXPECT_EQ(anim->state(fly)->wrapMode, eng::WrapMode::Loop);

    const eng::Vector3 centre = bird->transform()->position();
    const eng::Vector3 from = body->position();
    const eng::Quaternion beat = wing->localRotation();
    run.Step(15);  // a quarter of a second: the first beat is at its height
    EXPECT_LT(glm::dot(wing->localRotation(), beat), 0.99f) << "the wing beats";
    run.Step(15);  // half a second: a twentieth of the ten-second circle
    EXPECT_GT(glm::distance(body->position(), from), 1) << "the body flies on";
    EXPECT_NEAR(glm::distance(body->position(), centre), 4, 0.01f) << "round the bird's place";
    EXPECT_NEAR(body->position().y, centre.y, 0.01f);
    run.Step(600);
    EXPECT_TRUE(anim->IsPlaying(fly)) << "the flight loops";
}

// Birds circle over the meadow, the desert and the volcanoes, beyond the lane and
// with nothing the runner could touch; the glacier has none.
TEST_F(LevelEffectsTest, BirdsCircleBeyondTheLaneInTheirScenes) {
    const struct {
        int scene;
        bool birds;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        eng::HeadlessRunner run;
        GameController* g = Open(run, c.scene, 1);
        ASSERT_TRUE(g && g->Background);
        const auto birds = g->Background->GetComponentsInChildren<hawk>(true);
        if (!c.birds) {
            EXPECT_TRUE(birds.empty());
            continue;
        }
        EXPECT_GE(birds.size(), 3u);
        run.Step(150);  // past the last one's take-off
        for (hawk* b : birds) {
            SCOPED_TRACE(b->gameObject()->name());
            EXPECT_TRUE(b->gameObject()->GetComponent<eng::Animation>()->IsPlaying("fly"));
            EXPECT_TRUE(b->gameObject()->GetComponentsInChildren<eng::Collider>(true).empty());
            const eng::Vector3 at = b->transform()->position();
            const float reach = 4 * b->transform()->lossyScale().x;
            EXPECT_LT(at.z + reach, -3) << "its circle stays beyond the lane";
        }
    }
}

}  // namespace
