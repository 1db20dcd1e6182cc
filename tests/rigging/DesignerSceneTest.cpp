// The sample scene: a character built by the designer from the tool-made parts,
// whose arms reach for the ball after every frame's animation.
#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "rigging/PHCharacterDesigner.h"

namespace {

TEST(DesignerSceneTest, TheDesignedCharacterHoldsTheBall) {
    eng::HeadlessRunner runner;
    ASSERT_TRUE(runner.LoadScene("DesignerIk"));
    // The character does not exist until the designer has built it during these frames, and the
    // arms can reach for the ball only after that.
    runner.Step(10);

    eng::GameObject* character = runner.Find("CharacterTemplate(Clone)");
    ASSERT_NE(character, nullptr);
    auto* r = character->GetComponent<eng::SkinnedMeshRenderer>();
    ASSERT_NE(r->sharedMesh, nullptr);
    const eng::Mesh& m = *r->sharedMesh;
    EXPECT_GT(m.vertexCount(), 1000u);
    EXPECT_EQ(m.boneWeights().size(), m.vertexCount());
    ASSERT_EQ(r->bones.size(), 13u);
    EXPECT_EQ(m.bindposes().size(), 13u);
    // A bone still belonging to the template would pose this mesh by another object's movement.
    for (const auto& b : r->bones) EXPECT_TRUE(b->IsChildOf(character->transform())) << "the copy's own skeleton";

    // Standing: the head above the hips above the ground.
    const eng::Vector3 head = character->transform()->Find("Hips/Spine/Head")->position();
    EXPECT_NEAR(head.y, 1.52f, 0.05f);
    for (const char* side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        // For "Left" this gives "Hips/Spine/L_UpperArm/L_ForeArm/L_Hand". Bone names use the first
        // letter of the side, while the grips below use the whole word, as in "Ball/LeftGrip".
        const std::string hand = std::string("Hips/Spine/") + (side[0] == 'L' ? "L" : "R") + "_UpperArm/" + side[0] +
                                 "_ForeArm/" + side[0] + "_Hand";
        eng::Transform* h = character->transform()->Find(hand);
        ASSERT_NE(h, nullptr);
        // Both positions are in world space, so the check holds wherever the character and the
        // ball stand.
        EXPECT_LT(glm::distance(h->position(), runner.Find(std::string("Ball/") + side + "Grip")->transform()->position()), 2e-3f);
    }
    auto* designer = runner.Find("Designer")->GetComponent<PHCharacterDesigner>();
    ASSERT_TRUE(designer->root);
    // The merged mesh must sit on the clone alone, leaving the template's renderer without one.
    EXPECT_EQ(designer->root->GetComponent<eng::SkinnedMeshRenderer>()->sharedMesh, nullptr) << "the template stays bare";
}

}  // namespace
