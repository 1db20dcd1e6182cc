/*
 * Checks how PHCharacterDesigner turns a configuration, one part index per list, into a single
 * skinned character copied from a root template. The fixture builds a three-bone template, seven
 * lists of two tiny parts, one head and a near material, and hands them to a designer. Tests step
 * the engine once so that the designer's own first build is done, then call its generate methods
 * and read the merged mesh, bones and materials. Vertex counts are small enough to work out by
 * hand, so a vertex index tells which part it came from.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClipReader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "rigging/PHCharacterDesigner.h"

namespace {

using eng::Vector3;

// Makes a new material on every call, so parts given the same name still hold different objects.
// The checks on merged materials therefore depend on names, not on pointers.
std::shared_ptr<eng::Material> Named(const std::string& name) {
    auto m = std::make_shared<eng::Material>();
    m->setName(name);
    return m;
}

// n vertices up the part's z axis, every one on `bone`, in `subMeshes` sub-meshes of
// one triangle each (n = 3 x subMeshes).
std::shared_ptr<eng::Mesh> PartMesh(const std::string& name, int subMeshes, int bone, bool weights = true) {
    auto m = std::make_shared<eng::Mesh>(name);
    std::vector<Vector3> v;
    // x runs 0, 0.1, 0.2 and starts over while z climbs by one from 1, so a part with three
    // sub-meshes has vertices at z = 1 to 9.
    for (int i = 0; i < 3 * subMeshes; ++i) v.emplace_back(0.1f * static_cast<float>(i % 3), 0.0f, 1.0f + static_cast<float>(i));
    m->setVertices(v);
    // With weights off the mesh keeps its vertices but has no bone weights, which is what the
    // mouths[1] case of the bad configurations needs.
    if (weights) {
        eng::BoneWeight w;
        // Full weight on one bone lets boneIndex0 alone show which part a merged vertex came from.
        w.boneIndex0 = bone;
        w.weight0 = 1;
        m->setBoneWeights(std::vector<eng::BoneWeight>(v.size(), w));
    }
    m->setSubMeshCount(subMeshes);
    // Sub-mesh s takes vertices 3s to 3s + 2, so s = 2 gets 6, 7 and 8, and no vertex is shared
    // between sub-meshes.
    for (int s = 0; s < subMeshes; ++s)
        m->setTriangles({static_cast<uint32_t>(3 * s), static_cast<uint32_t>(3 * s + 1), static_cast<uint32_t>(3 * s + 2)}, s);
    return m;
}

class CharacterDesignerTest : public ::testing::Test {
protected:
    CharacterDesignerTest() {
        // The root template: a skeleton of three bones under it and a renderer with the
        // skin material; its clip moves nothing that matters.
        rootObject = new eng::GameObject("Root");
        // Offsets are local to the parent, so in world space the bones stand at z = 1, 1.5 and 2:
        // a skeleton lying along z, like the parts.
        eng::Transform* hips = Child("Hips", rootObject->transform(), {0, 0, 1});
        eng::Transform* spine = Child("Spine", hips, {0, 0, 0.5f});
        eng::Transform* head = Child("Head", spine, {0, 0, 0.5f});
        auto* r = rootObject->AddComponent<eng::SkinnedMeshRenderer>();
        r->bones = {hips, spine, head};
        r->setSharedMaterial(Named("Skin"));
        auto* animation = rootObject->AddComponent<eng::Animation>();
        // Off, so an animation found playing on a built character was started by something other
        // than this flag. The first test expects it playing, the portrait test expects it still.
        animation->playAutomatically = false;
        // Both keys hold Hips at (0, 0, 1), its resting place, so playing the clip does not shift
        // the bones that the matrix check reads.
        animation->clip = eng::AnimationClipReader::Read(
            eng::Json::parse(R"({"name": "idle", "wrapMode": "loop",
                "curves": [{"path": "Hips", "property": "position", "keys": [[0, 0, 0, 1], [1, 0, 0, 1]]}]})"),
            "idle");
        animation->AddClip(animation->clip);

        parts = new eng::GameObject("Parts");
        // The source parts hang below this one inactive object, so they are not scene roots
        // themselves and do not disturb the root counts.
        parts->SetActive(false);
        designer = (new eng::GameObject("Designer"))->AddComponent<PHCharacterDesigner>();
        designer->root = rootObject;
        const char* lists[] = {"skin", "hair", "brow", "eye", "mouth", "cloth", "pant"};
        // This is also the order of the configuration entries: entry 0 picks from skins, entry 5
        // from clothes. The names in `lists` match it index by index.
        PHCharacterDesigner::PartList* fields[] = {&designer->skins,  &designer->hairs,   &designer->eyebrows, &designer->eyes,
                                                   &designer->mouths, &designer->clothes, &designer->pants};
        // Part k of list i sits on bone i % 3 and has three vertices, except clothes 1, which has
        // three sub-meshes and nine vertices. Eyebrows and eyes both use the material name "Face",
        // so a build with both should list it once.
        for (int i = 0; i < 7; ++i)
            for (int k = 0; k < 2; ++k)
                fields[i]->emplace_back(Part(std::string(lists[i]) + std::to_string(k), k == 1 && i == 5 ? 3 : 1, i % 3,
                                             // two parts share a material name; one has its own
                                             i == 2 ? "Face" : i == 3 ? "Face" : std::string(lists[i])));
        // The head's material has the same name as the template's, so a portrait shows one "Skin"
        // for the two. The skins list uses "skin" in lower case, which counts as another name.
        designer->skinheads.emplace_back(Part("head0", 2, 2, "Skin"));
        designer->nearMatList = {Named("Near")};
    }

    eng::Transform* Child(const char* name, eng::Transform* parent, Vector3 local) {
        auto* t = (new eng::GameObject(name))->transform();
        t->SetParent(parent, false);
        t->setLocalPosition(local);
        return t;
    }
    eng::SkinnedMeshRenderer* Part(const std::string& name, int subMeshes, int bone, const std::string& material) {
        auto* g = new eng::GameObject(name);
        g->transform()->SetParent(parts->transform());
        auto* r = g->AddComponent<eng::SkinnedMeshRenderer>();
        r->sharedMesh = PartMesh(name, subMeshes, bone);
        r->setSharedMaterial(Named(material));
        return r;
    }
    // Compared before and after a call, this shows whether a build left a character or stray
    // copies in the scene.
    size_t RootCount() const { return engine.activeScene()->GetRootGameObjects().size(); }
    // Slot order and repeats are kept, so comparing with a literal list also catches a name listed
    // twice. A slot without a material would be dereferenced, so all of them must be filled.
    static std::vector<std::string> MaterialNames(const eng::SkinnedMeshRenderer* r) {
        std::vector<std::string> out;
        for (const auto& m : r->sharedMaterials) out.push_back(m->name());
        return out;
    }

    // Constructed before the fixture's constructor body, which creates game objects and needs the
    // engine to be there already.
    eng::Engine engine;
    eng::GameObject* rootObject;
    eng::GameObject* parts;
    PHCharacterDesigner* designer;
};

TEST_F(CharacterDesignerTest, TheFirstFrameBuildsPartZeroOfEveryListIntoOneSkinnedMesh) {
    // Taken before the step, because the build happens inside it.
    const size_t roots = RootCount();
    engine.Step(1);
    EXPECT_EQ(designer->GetCurrentConfig(), std::vector<int>(7, 0));
    ASSERT_EQ(RootCount(), roots + 1) << "one character; the part copies are gone";
    eng::GameObject* character = eng::GameObject::Find("Root(Clone)");
    ASSERT_NE(character, nullptr);
    auto* r = character->GetComponent<eng::SkinnedMeshRenderer>();
    const eng::Mesh& m = *r->sharedMesh;
    // Seven parts of three vertices give 21, and one triangle per part gives 21 indices as well.
    EXPECT_EQ(m.vertexCount(), 21u);
    EXPECT_EQ(m.boneWeights().size(), 21u);
    EXPECT_EQ(m.triangles().size(), 21u);
    // Vertices 0 to 2 belong to the skins part, so vertex 3 is the first of the hair part, on bone
    // 1 % 3 = 1.
    EXPECT_EQ(m.boneWeights()[3].boneIndex0, 1) << "the second part's weights follow the first's";

    // The copy's own bones, posed by bind poses made against the designer, stand the
    // z-up parts upright once the character is turned by -90 degrees about x.
    ASSERT_EQ(r->bones.size(), 3u);
    EXPECT_EQ(r->bones[0]->gameObject()->name(), "Hips");
    EXPECT_TRUE(r->bones[0]->IsChildOf(character->transform()));
    ASSERT_EQ(m.bindposes().size(), 3u);
    // For a vertex fully weighted to bone 0, skinning is just this product. The mesh point (0, 0,
    // 1) must land on world (0, 1, 0), since -90 degrees about x carries +z to +y.
    const glm::vec4 top = r->bones[0]->localToWorldMatrix() * m.bindposes()[0] * glm::vec4(0, 0, 1, 1);
    EXPECT_LT(glm::distance(glm::vec3(top), Vector3{0, 1, 0}), 1e-4f);
    // Eight names go in, the template's and seven parts', and seven come out because eyebrows and
    // eyes share "Face".
    EXPECT_EQ(MaterialNames(r), (std::vector<std::string>{"Skin", "skin", "hair", "Face", "mouth", "cloth", "pant"}))
        << "the template's own first, then each name once";
    EXPECT_TRUE(character->GetComponent<eng::Animation>()->isPlaying());
    EXPECT_TRUE(rootObject->GetComponent<eng::SkinnedMeshRenderer>()->sharedMesh == nullptr) << "the template is untouched";
}

TEST_F(CharacterDesignerTest, ASevenPartConfigurationGivesTheRightBonesAndVertices) {
    engine.Step(1);
    // Clothes 1 has three sub-meshes: its vertices and weights come once, all its
    // triangles are kept.
    eng::GameObject* go = designer->GenerateWithConfig({1, 0, 1, 0, 1, 1, 0});
    auto* r = go->GetComponent<eng::SkinnedMeshRenderer>();
    const eng::Mesh& m = *r->sharedMesh;
    // Six parts bring 3 vertices each and clothes 1 brings 9, together 27. Adding the clothes
    // vertices once per sub-mesh would give 18 + 27 = 45.
    EXPECT_EQ(m.vertexCount(), 6u * 3u + 9u);
    EXPECT_EQ(m.boneWeights().size(), m.vertexCount());
    EXPECT_EQ(m.triangles().size(), 6u * 3u + 9u);
    EXPECT_EQ(m.subMeshCount(), 1);
    // Skins, hair, eyebrows, eyes and mouth fill vertices 0 to 14, so 15 is the first clothes
    // vertex.
    EXPECT_EQ(m.boneWeights()[15].boneIndex0, 2) << "clothes use bone 5 % 3";
    EXPECT_EQ(m.bindposes().size(), 3u);
    EXPECT_EQ(designer->boneWeightsList.size(), m.vertexCount());
    EXPECT_EQ(designer->GetCurrentConfig(), std::vector<int>(7, 0)) << "an explicit configuration is not stored";

    // Two lists picking one mesh in a row still give it twice.
    designer->eyes[0]->sharedMesh = designer->eyebrows[0]->sharedMesh;
    // A configuration may be shorter than seven entries: these four pick skins, hair, eyebrows and
    // eyes, 4 x 3 = 12 vertices. Skipping a mesh equal to the one before it would leave 9.
    const eng::Mesh& twice = *designer->GenerateWithConfig({0, 0, 0, 0})->GetComponent<eng::SkinnedMeshRenderer>()->sharedMesh;
    EXPECT_EQ(twice.vertexCount(), 12u);
    EXPECT_EQ(twice.boneWeights().size(), 12u);

    // With near set, nearMatList replaces the whole collected list, the template's own "Skin"
    // included.
    designer->near = true;
    EXPECT_EQ(MaterialNames(designer->GenerateWithConfig({0})->GetComponent<eng::SkinnedMeshRenderer>()),
              std::vector<std::string>{"Near"});
}

TEST_F(CharacterDesignerTest, ThePortraitTakesTheHeadAndFourFaceListsOnly) {
    engine.Step(1);
    designer->near = true;
    // Entries 1 to 4 choose hair, eyebrows, eyes and mouth. Entries 0, 5 and 6 add nothing here;
    // clothes 1 alone would have brought nine more vertices.
    eng::GameObject* go = designer->GenerateProtraitWithConfig({0, 1, 0, 1, 0, 1, 1});
    auto* r = go->GetComponent<eng::SkinnedMeshRenderer>();
    EXPECT_EQ(r->sharedMesh->vertexCount(), 6u + 4u * 3u) << "a two-sub-mesh head and four face parts";
    EXPECT_EQ(MaterialNames(r), (std::vector<std::string>{"Skin", "hair", "Face", "mouth"})) << "near does not apply";
    EXPECT_FALSE(go->GetComponent<eng::Animation>()->isPlaying());
}

TEST_F(CharacterDesignerTest, ABadConfigurationIsRefusedBeforeAnythingIsMade) {
    engine.Step(1);
    // Swaps in a mesh without weights at index 1, so the cases that pick mouth 0 or stop before
    // the mouths are refused for their own reason.
    designer->mouths[1]->sharedMesh = PartMesh("bare", 1, 0, false);
    struct Case {
        std::vector<int> config;
        const char* fragment;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, "8 entries"},
        {{0, 2}, "entry 1 = 2 is outside hairs (2 parts)"},
        {{0, 0, -1}, "entry 2 = -1"},
        {{0, 0, 0, 0, 1}, "mouths[1] (mouth1) has 0 bone weights for 3 vertices"},
    };
    for (const Case& c : cases) {
        // Counted afresh for each case, so a copy left by one case is reported there and not again
        // in the next.
        const size_t roots = RootCount();
        try {
            designer->GenerateWithConfig(c.config);
            ADD_FAILURE() << c.fragment << ": built";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        EXPECT_EQ(RootCount(), roots) << c.fragment << ": no half-built copy";
    }
    // skins[0] is the part an all-zero configuration picks, and the template has bones 0 to 2
    // only.
    designer->skins[0]->sharedMesh = PartMesh("far", 1, 7);
    EXPECT_THROW(designer->Generate(), std::invalid_argument) << "bone 7 of three";
    // This overload builds into an object the caller supplies. A refusal has to come before the
    // mesh is set and before the upright turn, hence the check on rotation as well.
    eng::GameObject* given = eng::Instantiate(*rootObject);
    EXPECT_THROW(designer->GenerateWithConfig(given, {0}), std::invalid_argument);
    EXPECT_EQ(given->GetComponent<eng::SkinnedMeshRenderer>()->sharedMesh, nullptr) << "the given object is untouched";
    EXPECT_LT(eng::Math::Angle(given->transform()->rotation(), rootObject->transform()->rotation()), 1e-3f);
}

TEST_F(CharacterDesignerTest, ListLengthsAndRandomConfigurationsUseWholeLists) {
    // Adds 300 references to the same part, making 302 entries. A length held in eight bits would
    // read 302 - 256 = 46.
    for (int i = 0; i < 300; ++i) designer->pants.emplace_back(designer->pants[0]);
    engine.Step(1);
    // A list number below 0 or above 6 gives a length of 0 and does not throw.
    EXPECT_EQ(designer->GetElementLength(-1), 0);
    EXPECT_EQ(designer->GetElementLength(7), 0);
    EXPECT_EQ(designer->GetElementLength(6), 302) << "no 8-bit cut";
    EXPECT_EQ(designer->GetElementLength(0), 2);

    bool beyond255 = false;
    // Indexes 256 to 301 are 46 of the 302 pants, so one draw may easily miss them; twenty rounds
    // are made to meet at least one.
    for (int round = 0; round < 20; ++round) {
        const std::vector<int> c = designer->GenerateConfig();
        ASSERT_EQ(c.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            EXPECT_GE(c[static_cast<size_t>(i)], 0);
            EXPECT_LT(c[static_cast<size_t>(i)], designer->GetElementLength(i));
        }
        beyond255 = beyond255 || c[6] > 255;
        // GenerateConfig stores the configuration it returns, unlike GenerateWithConfig, which
        // leaves the stored one alone.
        EXPECT_EQ(designer->GetCurrentConfig(), c);
    }
    EXPECT_TRUE(beyond255) << "parts past 255 are reachable";
    eng::GameObject* random = designer->GenerateWithRandomConfig();
    const eng::Mesh& m = *random->GetComponent<eng::SkinnedMeshRenderer>()->sharedMesh;
    EXPECT_EQ(m.boneWeights().size(), m.vertexCount());
    // The smallest result is 7 x 3 = 21 vertices; drawing clothes 1 raises it to 27.
    EXPECT_GE(m.vertexCount(), 21u);
    // The getter hands out a reference, so a caller that edits the result edits the designer's own
    // state.
    designer->GetCurrentConfig()[1] = 1;
    EXPECT_EQ(designer->config[1], 1) << "the stored configuration itself";
}

}  // namespace
