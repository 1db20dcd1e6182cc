/*
 * Runs the effect manager, the shader loader and the face feed in an engine whose frames last 0.1
 * s, with resources from the tests' own data folder. Effect lifetimes are checked by stepping a
 * number of frames and searching the scene for live copies by name. Tests of behaviour that
 * depends on the device tier force it first, since the outcome would otherwise vary with the
 * machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderLibrary.h"
#include "rigging/Face.h"
#include "rigging/ParticleManager.h"
#include "rigging/ShaderLoader.h"
#include "tests/rigging/ForcedTier.h"
#include "tests/support/Roots.h"

namespace {

class TierEffectsTest : public ::testing::Test {
protected:
    TierEffectsTest() : saved_(eng::Paths::assetRoot()) {
        eng::Paths::setAssetRoot(std::filesystem::path(TD_SOURCE_ROOT) / "tests" / "rigging" / "data");
    }
    // The data folder belongs to the source tree, so nothing is deleted here; only the cache and
    // the root are reset.
    ~TierEffectsTest() override {
        eng::Resources::ClearCache();
        eng::Paths::setAssetRoot(saved_);
    }
    // Objects already marked for destruction may still be in the scene's list, so they are left
    // out. The result keeps the list's order, which the position checks on the two sparks rely on.
    std::vector<eng::GameObject*> Named(const std::string& name) const {
        std::vector<eng::GameObject*> out;
        for (const auto& g : engine.activeScene()->objects())
            if (g->name() == name && !g->destroyPending()) out.push_back(g.get());
        return out;
    }

    std::filesystem::path saved_;
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.1f}};
    eng::LogCapture log;
};

TEST_F(TierEffectsTest, EffectsPlayWhereAskedForTheirTimeOnTheHighTierOnly) {
    ForcedTier tier(true);
    ParticleManager* manager = ParticleManager::GetInstance();
    EXPECT_EQ(manager->gameObject()->name(), "_ParticleManager");
    EXPECT_EQ(ParticleManager::GetInstance(), manager);

    // The time of 0.45 s falls between two frames, so rounding cannot decide the result: after
    // three steps, 0.3 s, both copies remain, and after six, 0.6 s, both are gone.
    manager->Play("Effects/Spark", {1, 2, 3}, 0.45f);
    manager->Play("Effects/Spark", {-1, 0, 0}, 0.45f);
    engine.Step(1);
    auto sparks = Named("Spark(Clone)");
    ASSERT_EQ(sparks.size(), 2u) << "two independent copies";
    EXPECT_EQ(sparks[0]->transform()->position(), eng::Vector3(1, 2, 3));
    EXPECT_EQ(sparks[1]->transform()->position(), eng::Vector3(-1, 0, 0));
    EXPECT_TRUE(sparks[0]->GetComponent<eng::ParticleSystem>()->isPlaying());
    engine.Step(2);
    EXPECT_EQ(Named("Spark(Clone)").size(), 2u);
    engine.Step(3);
    EXPECT_TRUE(Named("Spark(Clone)").empty()) << "gone after their time";

    // A copy is gone on time also when the manager goes first.
    manager->Play("Effects/Spark", {0, 0, 0}, 0.25f);
    engine.Step(1);
    // Taken before the destruction, because the plain pointer must not be used afterwards. The
    // reference then tests false but still gives the old id.
    const eng::Ref<ParticleManager> old(manager);
    eng::Destroy(manager->gameObject());
    engine.Step(4);
    EXPECT_TRUE(Named("Spark(Clone)").empty());
    EXPECT_FALSE(old);

    ParticleManager* fresh = ParticleManager::GetInstance();
    ASSERT_NE(fresh, nullptr);
    // Compares ids, not addresses, as a new object may be given the memory of the old one.
    ASSERT_NE(fresh->id(), old.id()) << "a new manager";
    fresh->isEnable = false;
    fresh->Play("Effects/Spark", {0, 0, 0}, 1);
    engine.Step(1);
    EXPECT_TRUE(Named("Spark(Clone)").empty()) << "switched off";

    // Switched on again, so that the missing copy is due to the template and not to the switch.
    fresh->isEnable = true;
    fresh->Play("Effects/Bare", {0, 0, 0}, 1);
    engine.Step(1);
    EXPECT_TRUE(Named("Bare(Clone)").empty()) << "a template without particles leaves nothing behind";
    EXPECT_TRUE(log.contains("\"Effects/Bare\" has no particle system"));
}

TEST_F(TierEffectsTest, TheLowTierPlaysNothing) {
    ForcedTier tier(false);
    ParticleManager* manager = ParticleManager::GetInstance();
    // Shows that the manager itself is on, which leaves the tier as the reason why nothing plays.
    ASSERT_TRUE(manager->isEnable);
    manager->Play("Effects/Spark", {0, 0, 0}, 1);
    engine.Step(1);
    EXPECT_TRUE(Named("Spark(Clone)").empty());
}

TEST_F(TierEffectsTest, TheShaderFollowsTheTier) {
    ForcedTier tier(true);
    auto make = [](const std::string& high, const std::string& low) {
        auto* g = new eng::GameObject("Lamp");
        // The object stays inactive until both names are set, since the loader acts on activation.
        // The shader is therefore already chosen when this function returns, without an engine
        // step.
        g->SetActive(false);
        auto* r = g->AddComponent<eng::MeshRenderer>();
        // Starts with a shader that is neither of the two names, so both a swap and a failed swap
        // can be seen.
        r->setSharedMaterial(std::make_shared<eng::Material>(eng::Shader::find(eng::ShaderLibrary::kUnlitColor)));
        auto* s = g->AddComponent<ShaderLoader>();
        s->shaderNameHigh = high;
        s->shaderNameLow = low;
        g->SetActive(true);
        return r;
    };
    EXPECT_EQ(make("Diffuse", "Unlit/Texture")->sharedMaterial()->shader()->name(), "Diffuse");
    // The tier is changed before the next lamps are made, as a loader picks its shader when it is
    // activated.
    tier.Set(false);
    eng::MeshRenderer* low = make("Diffuse", "Unlit/Texture");
    EXPECT_EQ(low->sharedMaterial()->shader()->name(), "Unlit/Texture");
    eng::MeshRenderer* unknown = make("Diffuse", "No/Such");
    EXPECT_EQ(unknown->sharedMaterial()->shader()->name(), "Unlit/Color") << "keeps its material";
    EXPECT_TRUE(log.contains("no shader named \"No/Such\""));
}

TEST_F(TierEffectsTest, TheFaceFeedsItsBonesIntoTheSharedMaterial) {
    auto material = std::make_shared<eng::Material>();
    auto* face = new eng::GameObject("Face");
    face->AddComponent<eng::MeshRenderer>()->setSharedMaterial(material);
    auto* other = new eng::GameObject("OtherFace");
    other->AddComponent<eng::MeshRenderer>()->setSharedMaterial(material);
    Face* feed = face->AddComponent<Face>();
    eng::Transform* bones[4];
    for (int i = 0; i < 4; ++i) {
        bones[i] = (new eng::GameObject("bone" + std::to_string(i)))->transform();
        bones[i]->SetParent(face->transform());
        // Bone i sits i units along x from the face. With the face at (1, 2, 3), the right brow,
        // bone 3, is at (4, 2, 3) in the world.
        bones[i]->setLocalPosition({static_cast<float>(i), 0, 0});
    }
    feed->left_cheekbone = bones[0];
    feed->right_cheekbone = bones[1];
    feed->left_brow = bones[2];
    feed->right_brow = bones[3];
    face->transform()->setPosition({1, 2, 3});
    engine.Step(1);
    EXPECT_EQ(material->getVector("left_cheekbone"), glm::vec4(1, 2, 3, 0));
    EXPECT_EQ(material->getVector("right_brow"), glm::vec4(4, 2, 3, 0));
    // Read through the second renderer, which shows that the values go into the shared material
    // and not into a copy for one face.
    EXPECT_EQ(other->GetComponent<eng::Renderer>()->sharedMaterial()->getVector("left_brow"), glm::vec4(3, 2, 3, 0));

    face->transform()->setPosition({0, 5, 0});
    feed->left_brow = nullptr;
    // Update writes the bones in turn, cheekbones before brows, and throws at the missing left
    // brow. The material is then half updated: the right cheekbone has moved with the face to (1,
    // 5, 0), while the right brow keeps its earlier value.
    EXPECT_THROW(feed->Update(), std::logic_error);
    EXPECT_EQ(material->getVector("right_cheekbone"), glm::vec4(1, 5, 0, 0)) << "the bones before it are written";
    EXPECT_EQ(material->getVector("right_brow"), glm::vec4(4, 2, 3, 0)) << "those after it are not";
}

}  // namespace
