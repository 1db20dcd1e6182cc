// The ground shadow: a disc on the ground under its caster (or the runner), smaller
// and fainter the higher the caster, gone over a gap and gone with its caster.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "level/effects/BlobShadow.h"
#include "tests/level/LevelFixture.h"

namespace {

TEST(BlobShadowDiscTest, ShrinksAndFadesWithTheHeight) {
    struct Case {
        float height;
        bool shows;
        float size, alpha;
    };
    // radius 0.5, fade height 4, darkness 0.6
    const Case cases[] = {
        {0, true, 1.0f, 0.6f}, {2, true, 0.75f, 0.3f}, {3, true, 0.625f, 0.15f}, {4, false, 0, 0}, {9, false, 0, 0},
    };
    for (const auto& c : cases) {
        float size = -1, alpha = -1;
        EXPECT_EQ(BlobShadow::DiscAt(c.height, 0.5f, 4, 0.6f, size, alpha), c.shows) << c.height;
        if (!c.shows) continue;
        EXPECT_NEAR(size, c.size, 1e-5f) << c.height;
        EXPECT_NEAR(alpha, c.alpha, 1e-5f) << c.height;
    }
}

class BlobShadowTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Write("Resources/Textures/Surfaces/Shadow.mat.json",
              R"({"shader": "Unlit/Transparent", "color": [0, 0, 0, 1]})");
        // The fixture's ground has its top at 0.9 from x = -300 to 100.
        WriteLevelScene("Playing", "", R"(
          {"name": "RunnerShadow", "components": [{"type": "BlobShadow", "followRunner": true}]},
          {"name": "Ball", "position": [-10, 3.9, 0], "components": [{"type": "BlobShadow", "radius": 1,
                                                                      "fadeHeight": 6}]},)");
    }
    static BlobShadow* shadowOf(const char* name) { return eng::GameObject::Find(name)->GetComponent<BlobShadow>(); }
    static float alphaOf(eng::GameObject* disc) {
        return disc->GetComponent<eng::MeshRenderer>()->sharedMaterial()->color().a;
    }
};

TEST_F(BlobShadowTest, LiesOnTheGroundBelowItsCaster) {
    Open("Playing");
    run().Step(2);
    BlobShadow* ball = shadowOf("Ball");
    ASSERT_TRUE(ball && ball->disc());
    eng::GameObject* disc = ball->disc();
    ASSERT_TRUE(disc->activeSelf());
    eng::Transform* t = disc->transform();
    EXPECT_NEAR(t->position().x, -10, 1e-4f);
    EXPECT_NEAR(t->position().y, 0.93f, 1e-3f) << "just above the ground's top";
    const eng::Vector3 facing = t->rotation() * eng::Vector3{0, 0, -1};
    EXPECT_NEAR(facing.y, 1, 1e-4f) << "the quad faces up";
    // 3 over the ground with a fade height of 6: half way, three quarters as wide.
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(alphaOf(disc), 0.6f * 0.5f, 1e-3f);

    // Lower, wider and darker; over the gap past the ground's end, none.
    ball->transform()->setPosition({-10, 0.9f, 0});
    run().Step(1);
    EXPECT_NEAR(t->localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(alphaOf(disc), 0.6f, 1e-3f);
    ball->transform()->setPosition({150, 3.9f, 0});
    run().Step(1);
    EXPECT_FALSE(disc->activeSelf());
    ball->transform()->setPosition({-10, 3.9f, 0});
    run().Step(1);
    EXPECT_TRUE(disc->activeSelf()) << "back over ground";

    const eng::Ref<eng::GameObject> kept(disc);
    eng::Destroy(ball->gameObject());
    run().Step(2);  // the disc is destroyed from its caster's OnDestroy, in the sweep
    EXPECT_FALSE(kept) << "the disc goes with its caster";
}

TEST_F(BlobShadowTest, FollowsTheRunner) {
    Open("Playing");
    run().Step(5);
    BlobShadow* s = shadowOf("RunnerShadow");
    ASSERT_TRUE(s && s->disc());
    ASSERT_TRUE(player());
    EXPECT_TRUE(s->disc()->activeSelf());
    const eng::Vector3 feet = player()->transform()->position();
    EXPECT_NEAR(s->disc()->transform()->position().x, feet.x, 1e-3f);
    EXPECT_NEAR(s->disc()->transform()->position().z, feet.z, 1e-3f);
    EXPECT_NEAR(s->disc()->transform()->position().y, 0.93f, 1e-3f);
}

}  // namespace
