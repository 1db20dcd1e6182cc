/*
 * Checks that a list of prefab entries becomes named copies under the right parent, and that
 * copies marked for merging are gathered into merger objects. The load tests fill a
 * LevelTemplates, hand it to LoadPrefab directly or through the framework's scene table, and read
 * the result back from the scene: the children of the shared holder, the root objects called "Mesh
 * Merger" and the captured log lines. The last test skips the entry list and calls MergeObject
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/res/ResManager.h"
#include "framework/scenes/PrefabHelper.h"
#include "rigging/MeshMerger.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using Qv::Scenes::PrefabInfo;
using Merge = PrefabInfo::MergeType;

// A scene's parameter object that describes its templates.
struct LevelTemplates : Qv::Scenes::SceneParam, Qv::Scenes::LoadPrefab {
    // Returned by value on each request, so a test can refill the list and load again with the
    // same object.
    std::vector<PrefabInfo> entries;
    std::vector<PrefabInfo> GetPrefabsToLoad() override { return entries; }
};
// Has scene parameters but no LoadPrefab side, so a lookup finds an entry that describes no
// templates.
struct PlainParam : Qv::Scenes::SceneParam {};

class PrefabHelperTest : public fwtest::FrameworkFixture {
protected:
    // Entries name their parent by the string "Level", so this object has to be in the scene
    // before a load runs.
    PrefabHelperTest() { holder = new eng::GameObject("Level"); }

    // Keeps the order of the scene's root objects; the tests rely on it when they index mergers[0]
    // and mergers[1].
    std::vector<eng::GameObject*> Mergers() const {
        std::vector<eng::GameObject*> out;
        for (eng::GameObject* g : engine.activeScene()->GetRootGameObjects())
            if (g->name() == "Mesh Merger") out.push_back(g);
        return out;
    }
    // Names of the scene's root objects, in order.
    std::vector<std::string> Roots() const {
        std::vector<std::string> out;
        for (eng::GameObject* g : engine.activeScene()->GetRootGameObjects()) out.push_back(g->name());
        return out;
    }
    // Gives 0 both without a skinned renderer and without a mesh on it, so a merger that built
    // nothing fails a comparison instead of crashing the test.
    static size_t VerticesOf(eng::GameObject* merger) {
        auto* s = merger->GetComponent<eng::SkinnedMeshRenderer>();
        return s && s->sharedMesh ? s->sharedMesh->vertexCount() : 0;
    }

    eng::GameObject* holder;
};

TEST_F(PrefabHelperTest, CopiesAreNamedParentedAndMergedAsMarked) {
    LevelTemplates t;
    // The Alone entry sits between the two All entries, so the All copies have to be collected
    // across it, not just from neighbours.
    t.entries = {{"Merge/tile", "first", "Level", Merge::All},
                 {"Merge/tile", "alone", "Level", Merge::Alone},
                 {"Merge/tile", "third", "Level", Merge::All},
                 {"Merge/marker", "plain", "Level", Merge::None}};
    Qv::Scenes::PrefabHelper::LoadPrefab(&t);

    // An assertion rather than an expectation, because GetChild(3) below needs four children. The
    // children follow the order of the entries.
    ASSERT_EQ(holder->transform()->childCount(), 4);
    EXPECT_EQ(holder->transform()->GetChild(0)->gameObject()->name(), "first");
    EXPECT_EQ(holder->transform()->GetChild(3)->gameObject()->name(), "plain");

    auto mergers = Mergers();
    ASSERT_EQ(mergers.size(), 2u) << "one for the Alone entry, one for the two All entries";
    // A tile counts as two quads. If the quad had 4 vertices, the Alone merger would hold 8 and
    // the All merger 16.
    const size_t tileVertices = 2 * eng::Resources::Load<eng::Mesh>("Merge/quad")->vertexCount();
    EXPECT_EQ(VerticesOf(mergers[0]), tileVertices) << "the Alone merger comes first, with its own copy";
    EXPECT_EQ(VerticesOf(mergers[1]), 2 * tileVertices) << "the All merger holds both All copies";
    auto* together = mergers[1]->GetComponent<eng::SkinnedMeshRenderer>();
    // Two bones per copy in entry order: 0 and 1 come from "first", 2 and 3 from "third". The
    // Alone copy adds none here.
    ASSERT_EQ(together->bones.size(), 4u);
    EXPECT_EQ(together->bones[0].get(), holder->transform()->Find("first"));
    EXPECT_EQ(together->bones[2].get(), holder->transform()->Find("third"));
    // The merged mesh already shows this part, so a source renderer left on would draw it twice.
    EXPECT_FALSE(holder->transform()->Find("third/Trim")->gameObject()->GetComponent<eng::MeshRenderer>()->enabled());
    // The two search texts don't overlap: one counts the merge of a list, the other the merge of a
    // single object.
    EXPECT_EQ(Lines("MergeObject list").size(), 1u);
    EXPECT_EQ(Lines("MergeObject,").size(), 1u);
}

TEST_F(PrefabHelperTest, NothingMarkedNothingMerged) {
    LevelTemplates t;
    // The second entry passes its merge type as a raw number. Its copy must still be made, but
    // stay unmerged with its renderer on.
    t.entries = {{"Merge/tile", "a", "Level", Merge::None}, {"Merge/tile", "b", "Level", static_cast<Merge>(7)}};
    Qv::Scenes::PrefabHelper::LoadPrefab(&t);
    EXPECT_TRUE(Mergers().empty());
    EXPECT_TRUE(holder->transform()->Find("b")->gameObject()->GetComponent<eng::MeshRenderer>()->enabled());

    // A null description adds nothing and raises no error, so the two copies from above remain the
    // only children.
    Qv::Scenes::PrefabHelper::LoadPrefab(static_cast<Qv::Scenes::LoadPrefab*>(nullptr));
    EXPECT_EQ(holder->transform()->childCount(), 2);
}

TEST_F(PrefabHelperTest, AnAloneCopyWithoutMeshesLeavesAnEmptyMerger) {
    LevelTemplates t;
    t.entries = {{"Merge/marker", "m", "Level", Merge::Alone}};
    Qv::Scenes::PrefabHelper::LoadPrefab(&t);
    auto mergers = Mergers();
    ASSERT_EQ(mergers.size(), 1u);
    // The merger object and its MeshMerger exist even with nothing to merge, but no skinned
    // renderer is added. Code that reads a merger must allow for that.
    EXPECT_NE(mergers[0]->GetComponent<MeshMerger>(), nullptr);
    EXPECT_EQ(mergers[0]->GetComponent<eng::SkinnedMeshRenderer>(), nullptr);
}

TEST_F(PrefabHelperTest, ReadsTheFrameworkTableOfTheScene) {
    auto& table = Qv::Scenes::Fw::SceneManager::Instance();
    auto described = std::make_shared<LevelTemplates>();
    described->entries = {{"Merge/marker", "from table", "Level", Merge::None}};
    table.SetSceneParams("PrefabLevel", described);
    table.SetSceneParams("PlainLevel", std::make_shared<PlainParam>());

    // Two different ways to have no description: "PlainLevel" has parameters of another kind,
    // "NoParams" has no entry at all. Neither is an error.
    Qv::Scenes::PrefabHelper::LoadPrefab(table, "PlainLevel");
    Qv::Scenes::PrefabHelper::LoadPrefab(table, "NoParams");
    EXPECT_EQ(holder->transform()->childCount(), 0) << "no description: nothing";
    Qv::Scenes::PrefabHelper::LoadPrefab(table, "PrefabLevel");
    ASSERT_EQ(holder->transform()->childCount(), 1);
    EXPECT_EQ(holder->transform()->GetChild(0)->gameObject()->name(), "from table");
}

TEST_F(PrefabHelperTest, MissingParentsAreReportedAndMissingTemplatesThrow) {
    LevelTemplates t;
    // An unknown parent is not fatal: the copy is still made, and the problem shows up only as a
    // log line.
    t.entries = {{"Merge/marker", "orphan", "Nowhere", Merge::None}};
    Qv::Scenes::PrefabHelper::LoadPrefab(&t);
    eng::GameObject* orphan = eng::GameObject::Find("orphan");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->transform()->parent(), nullptr) << "kept at the scene root";
    EXPECT_EQ(Lines("no scene object \"Nowhere\"").size(), 1u);

    // The failing entry comes first, so "never" could exist only if the load went on past the
    // error.
    t.entries = {{"Merge/absent", "x", "Level", Merge::None}, {"Merge/marker", "never", "Level", Merge::None}};
    EXPECT_THROW(Qv::Scenes::PrefabHelper::LoadPrefab(&t), eng::DataError);
    EXPECT_EQ(eng::GameObject::Find("never"), nullptr) << "the load stops at the error";
}

TEST_F(PrefabHelperTest, EachMergeCallMakesANewMerger) {
    eng::GameObject* a = Qv::Res::ResManager::Instantiate("Merge/tile");
    eng::GameObject* b = Qv::Res::ResManager::Instantiate("Merge/tile");
    MeshMerger* one = Qv::Scenes::PrefabHelper::MergeObject(a);
    // Merging `a` alone does not use it up; its filters are collected again here.
    MeshMerger* two = Qv::Scenes::PrefabHelper::MergeObject(std::vector<eng::GameObject*>{a, b});
    EXPECT_NE(one->gameObject(), two->gameObject());
    EXPECT_EQ(Mergers().size(), 2u);
    // Two filters per tile: indexes 0 and 1 belong to `a`, 2 and 3 to `b`, so index 2 is the first
    // one of `b`.
    EXPECT_EQ(two->meshFilters.size(), 4u) << "a's filters, then b's";
    EXPECT_EQ(two->meshFilters[2].get(), b->GetComponent<eng::MeshFilter>());
}

}  // namespace
