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
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "level/GameController.h"
#include "level/effects/DestroyInTime.h"
#include "level/effects/EffectFollow.h"
#include "level/effects/FollowBackground.h"
#include "level/effects/FollowPoint.h"
#include "level/effects/hawk.h"
#include "level/effects/target.h"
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

// The runner's dust comes from a sibling that follows it by its moves alone: just
// above its feet wherever it runs, and still rising when the runner turns.
TEST_F(LevelEffectsTest, TheDustKeepsToTheRunnersFeet) {
    eng::HeadlessRunner run;
    GameController* g = Open(run, 1, 1);
    ASSERT_TRUE(g);
    EffectFollow* dust = g->player->GetComponentInChildren<EffectFollow>();
    ASSERT_TRUE(dust);
    eng::Transform* runner = g->playerController->transform();
    EXPECT_EQ(dust->tt.get(), runner->gameObject());
    EXPECT_FALSE(dust->transform()->IsChildOf(runner));
    ASSERT_TRUE(dust->gameObject()->GetComponent<eng::ParticleSystem>());
    EXPECT_NEAR(glm::distance(dust->transform()->position(), runner->position() + eng::Vector3{0, 0.05f, 0}), 0, 1e-4f);

    AutoPlayer player(run.engine());
    player.Play(5);
    const eng::Vector3 feet = runner->position() + eng::Vector3{0, 0.05f, 0};
    EXPECT_LT(runner->position().x, -10) << "the runner got under way";
    EXPECT_NEAR(glm::distance(dust->transform()->position(), feet), 0, 0.1f) << "at most a frame's run behind";
    EXPECT_NEAR(glm::dot(dust->transform()->forward(), eng::Vector3{0, 1, 0}), 1, 1e-4f) << "the puffs go up";
}

// A pendulum's halo keeps just behind its ball through the swing and stays upright,
// facing the camera, as the arm turns.
TEST_F(LevelEffectsTest, APendulumsHaloKeepsBehindItsBall) {
    eng::HeadlessRunner run;
    GameController* g = Open(run, 1, 7);
    ASSERT_TRUE(g && g->Level);
    const auto halos = g->Level->GetComponentsInChildren<FollowPoint>();
    ASSERT_FALSE(halos.empty()) << "1-7 has a pendulum";
    for (FollowPoint* halo : halos) {
        ASSERT_TRUE(halo->target);
        EXPECT_EQ(halo->target->gameObject()->name(), "Ball");
        EXPECT_NEAR(glm::distance(halo->distance, eng::Vector3{0, 0, -0.3f}), 0, 0.01f)
            << "it starts just behind the ball";
    }
    FollowPoint* halo = halos[0];
    const eng::Vector3 ballFrom = halo->target->position();
    const eng::Quaternion upright = halo->transform()->rotation();
    AutoPlayer player(run.engine());
    player.Play(1);  // the obstacles move once play has begun
    EXPECT_GT(glm::distance(halo->target->position(), ballFrom), 0.5f) << "the ball swung";
    EXPECT_NEAR(glm::distance(halo->transform()->position(), halo->target->position() + eng::Vector3{0, 0, -0.3f}), 0,
                1e-3f);
    EXPECT_NEAR(glm::dot(halo->transform()->rotation(), upright), 1, 1e-5f);
}

// Each volcano's crater glow stands 3 units toward the camera from its crater and
// faces it; the cones of the other scenes carry none.
TEST_F(LevelEffectsTest, CraterGlowsStandBeforeTheirCraters) {
    eng::HeadlessRunner run;
    GameController* g = Open(run, 4, 1);
    ASSERT_TRUE(g && g->Background);
    const auto glows = g->Background->GetComponentsInChildren<target>();
    ASSERT_GE(glows.size(), 3u);
    for (target* glow : glows) {
        SCOPED_TRACE(glow->gameObject()->name());
        ASSERT_TRUE(glow->tt);
        const eng::Vector3 crater = glow->tt->transform()->position();
        EXPECT_EQ(glow->tt->name(), "Glow");
        EXPECT_NEAR(glm::distance(glow->transform()->position(), crater + eng::Vector3{0, 0, 3}), 0, 1e-3f);
        EXPECT_NEAR(glm::dot(glow->transform()->forward(), eng::Vector3{0, 0, -1}), 1, 1e-4f);
    }
}

// The star's and the splash's flash is gone on its fifth frame; the rest of the
// effect plays on.
TEST_F(LevelEffectsTest, OneShotFlashesEndOnTheirFifthFrame) {
    eng::HeadlessRunner run;
    ASSERT_TRUE(Open(run, 1, 1));
    for (const char* path : {"Effects/Star", "Effects/Splash"}) {
        SCOPED_TRACE(path);
        auto t = eng::Resources::Load<eng::Template>(path);
        ASSERT_TRUE(t);
        eng::Ref<eng::GameObject> effect = eng::Instantiate(*t);
        auto* once = effect->GetComponentInChildren<DestroyInTime>();
        ASSERT_TRUE(once);
        EXPECT_NE(once->gameObject(), effect.get()) << "the flash, not the whole effect";
        eng::Ref<eng::GameObject> flash = once->gameObject();
        run.Step(4);
        EXPECT_TRUE(flash);
        run.Step(1);
        EXPECT_FALSE(flash);
        ASSERT_TRUE(effect);
        EXPECT_FALSE(effect->GetComponentsInChildren<eng::ParticleSystem>().empty());
    }
}

}  // namespace
