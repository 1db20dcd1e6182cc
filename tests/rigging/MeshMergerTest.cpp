/*
 * Checks how MeshMerger joins the meshes of several filters into one skinned mesh, with one bone
 * per source object. Vertices stay in their source's own space and are weighted fully to that
 * source's transform, so the pieces can still move separately after merging. The tests call Merge
 * directly, or let the first frame do it, then read the skinned renderer on the merger's object.
 * Small strips of known length make the index offsets and the padding of missing attributes easy
 * to work out.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "rigging/MeshMerger.h"

namespace {

// A mesh of n vertices along x, with fan triangles, normals and uvs when asked.
std::shared_ptr<eng::Mesh> Strip(int n, bool normals = true, bool uv = true) {
    auto m = std::make_shared<eng::Mesh>("strip" + std::to_string(n));
    std::vector<glm::vec3> v;
    for (int i = 0; i < n; ++i) v.emplace_back(static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
    m->setVertices(v);
    if (normals) m->setNormals(std::vector<glm::vec3>(n, glm::vec3(0, 0, -1)));
    if (uv) {
        std::vector<glm::vec2> t;
        for (int i = 0; i < n; ++i) t.emplace_back(0.1f * static_cast<float>(i), 0.5f);
        m->setUv(t);
    }
    std::vector<uint32_t> tris;
    // The fan gives n - 2 triangles around vertex 0: four vertices make 0 1 2 and 0 2 3, three
    // make one triangle, and two make none, which leaves a mesh with vertices but nothing to draw.
    for (int i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
    m->setTriangles(tris);
    return m;
}

class MeshMergerTest : public ::testing::Test {
protected:
    eng::MeshFilter* Piece(const std::string& name, std::shared_ptr<eng::Mesh> mesh, eng::Vector3 at,
                           std::shared_ptr<eng::Material> material = nullptr, bool withRenderer = true) {
        auto* g = new eng::GameObject(name);
        g->transform()->setPosition(at);
        auto* f = g->AddComponent<eng::MeshFilter>();
        f->sharedMesh = std::move(mesh);
        // Without a given material the piece gets the shared `red`, so tests can recognise the
        // first source's material by pointer.
        if (withRenderer) g->AddComponent<eng::MeshRenderer>()->setSharedMaterial(material ? material : red);
        return f;
    }
    MeshMerger* Merger(const std::vector<eng::MeshFilter*>& filters) {
        auto* m = (new eng::GameObject("Mesh Merger"))->AddComponent<MeshMerger>();
        // The list takes null entries too, which the bad-source test uses to hold a place it fills
        // in afterwards.
        m->meshFilters.assign(filters.begin(), filters.end());
        return m;
    }

    eng::Engine engine;
    std::shared_ptr<eng::Material> red = std::make_shared<eng::Material>();
};

TEST_F(MeshMergerTest, MergesSourcesIntoOneSkinnedMeshOneBoneEach) {
    eng::MeshFilter* a = Piece("a", Strip(4), {0, 0, 0});
    // A material of its own, so the check below can tell that the first source's is the one kept.
    eng::MeshFilter* b = Piece("b", Strip(3), {5, 0, 0}, std::make_shared<eng::Material>());
    MeshMerger* merger = Merger({a, b});
    merger->Merge();

    auto* skinned = merger->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    const eng::Mesh& m = *skinned->sharedMesh;
    EXPECT_EQ(m.name(), "Mesh Merger");
    ASSERT_EQ(m.vertexCount(), 7u);
    EXPECT_EQ(m.normals().size(), 7u);
    EXPECT_EQ(m.uv().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        // The first four vertices come from a and the last three from b, so the bone index is the
        // source's place in the list.
        EXPECT_EQ(m.boneWeights()[i].boneIndex0, i < 4 ? 0 : 1) << "vertex " << i;
        EXPECT_FLOAT_EQ(m.boneWeights()[i].weight0, 1.0f);
        // The unused slots must be zero, or a vertex would also be pulled by another piece's bone.
        EXPECT_FLOAT_EQ(m.boneWeights()[i].weight1 + m.boneWeights()[i].weight2 + m.boneWeights()[i].weight3, 0.0f);
    }
    const std::vector<uint32_t> want = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    EXPECT_EQ(m.triangles(), want) << "the second source's indices are raised by 4";
    // Piece b stands at x = 5, yet its first vertex stays (0, 0, 0): its position comes from the
    // bone, and baking it in as well would apply it twice.
    EXPECT_EQ(m.vertices()[4], glm::vec3(0, 0, 0)) << "vertices stay in their source's own space";
    ASSERT_EQ(m.bindposes().size(), 2u);
    // An identity bind pose fits vertices kept in the source's own space, since the bone's matrix
    // alone then carries them into the world.
    EXPECT_EQ(m.bindposes()[1], glm::mat4(1.0f));
    ASSERT_EQ(skinned->bones.size(), 2u);
    EXPECT_EQ(skinned->bones[0].get(), a->transform());
    EXPECT_EQ(skinned->bones[1].get(), b->transform());
    EXPECT_EQ(skinned->sharedMaterial(), red) << "the first source's material";
    EXPECT_EQ(merger->material, red);
    // The source renderers are switched off, otherwise each piece would be drawn twice.
    EXPECT_FALSE(a->gameObject()->GetComponent<eng::MeshRenderer>()->enabled());
    EXPECT_FALSE(b->gameObject()->GetComponent<eng::MeshRenderer>()->enabled());

    // Each piece follows its own object.
    b->transform()->setPosition({5, 2, 0});
    // Baking applies the bones as they stand now. Vertex 4 is b's origin, so it lands on b's new
    // position (5, 2, 0), while a's vertex 1 stays at x = 1.
    eng::Mesh baked;
    skinned->BakeMesh(baked);
    EXPECT_NEAR(baked.vertices()[4].x, 5.0f, 1e-4f);
    EXPECT_NEAR(baked.vertices()[4].y, 2.0f, 1e-4f);
    EXPECT_NEAR(baked.vertices()[1].x, 1.0f, 1e-4f);
}

TEST_F(MeshMergerTest, MergesAgainAtItsFirstFrame) {
    MeshMerger* merger = Merger({Piece("a", Strip(4), {0, 0, 0}), Piece("b", Strip(3), {1, 0, 0})});
    merger->Merge();
    auto* skinned = merger->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
    // Holding the first mesh keeps it alive, so its address cannot be reused and the pointer
    // comparison below is reliable.
    std::shared_ptr<eng::Mesh> first = skinned->sharedMesh;
    engine.Step(1);
    ASSERT_NE(skinned->sharedMesh, first) << "replaced";
    EXPECT_EQ(skinned->sharedMesh->vertices(), first->vertices());
    EXPECT_EQ(skinned->sharedMesh->triangles(), first->triangles());
    EXPECT_EQ(skinned->sharedMesh->boneWeights(), first->boneWeights());
    // The second merge must reuse the skinned renderer made by the first and only swap its mesh.
    EXPECT_EQ(merger->gameObject()->GetComponents<eng::SkinnedMeshRenderer>().size(), 1u);
}

TEST_F(MeshMergerTest, AnEmptyListTakesTheFiltersBelowTheMerger) {
    auto* merger = (new eng::GameObject("Body"))->AddComponent<MeshMerger>();
    eng::MeshFilter* arm = Piece("arm", Strip(3), {0, 0, 0});
    eng::MeshFilter* hand = Piece("hand", Strip(4), {0, 0, 0});
    // The hand is a grandchild of the merger, so the search has to go below direct children, and
    // it has to list the arm before the hand under it.
    arm->transform()->SetParent(merger->transform());
    hand->transform()->SetParent(arm->transform());
    merger->Merge();
    // The filters found are written back to meshFilters, where the order decides bone numbers.
    ASSERT_EQ(merger->meshFilters.size(), 2u);
    EXPECT_EQ(merger->meshFilters[0].get(), arm);
    EXPECT_EQ(merger->meshFilters[1].get(), hand);
    EXPECT_EQ(merger->gameObject()->GetComponent<eng::SkinnedMeshRenderer>()->sharedMesh->name(), "Body");
}

TEST_F(MeshMergerTest, MissingAttributesArePaddedSoVerticesKeepTheirOwn) {
    MeshMerger* merger = Merger({Piece("bare", Strip(3, false, false), {0, 0, 0}), Piece("full", Strip(2), {0, 0, 0})});
    merger->Merge();
    const eng::Mesh& m = *merger->gameObject()->GetComponent<eng::SkinnedMeshRenderer>()->sharedMesh;
    // The bare source gets three zero normals ahead of the two from the full one. Without them the
    // full source's normals would fall on vertices 0 and 1.
    ASSERT_EQ(m.normals().size(), 5u);
    EXPECT_EQ(m.normals()[0], glm::vec3(0.0f));
    EXPECT_EQ(m.normals()[3], glm::vec3(0, 0, -1)) << "the full source's first normal stays on its first vertex";
    ASSERT_EQ(m.uv().size(), 5u);
    // Vertex 4 is the full strip's vertex 1, whose u is 0.1 x 1.
    EXPECT_EQ(m.uv()[4], glm::vec2(0.1f, 0.5f));
}

TEST_F(MeshMergerTest, BadSourcesThrowAndTouchNothing) {
    struct Case {
        const char* what;
        // A function rather than a ready filter, so the bad piece is made inside the loop for its
        // own case.
        std::function<eng::Ref<eng::MeshFilter>()> bad;
        const char* fragment;
    };
    const Case cases[] = {
        {"destroyed", [&] {
             // The reference outlives the object it names; the merger must notice that and not
             // read through it.
             eng::Ref<eng::MeshFilter> f(Piece("gone", Strip(3), {0, 0, 0}));
             eng::DestroyImmediate(f->gameObject());
             return f;
         }, "meshFilters[1] is destroyed"},
        {"no mesh", [&] { return eng::Ref<eng::MeshFilter>(Piece("hollow", nullptr, {0, 0, 0})); }, "on hollow has no mesh"},
    };
    for (const auto& c : cases) {
        eng::MeshFilter* good = Piece("good", Strip(3), {0, 0, 0});
        eng::Ref<eng::MeshFilter> bad = c.bad();
        // The bad source goes second, behind a good one, so a merger that changed sources while
        // still checking them would already have switched off the good renderer.
        MeshMerger* merger = Merger({good, nullptr});
        merger->meshFilters[1] = bad;
        try {
            merger->Merge();
            ADD_FAILURE() << c.what << " was merged";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        EXPECT_TRUE(good->gameObject()->GetComponent<eng::MeshRenderer>()->enabled()) << c.what;
        // Adding the skinned renderer also has to wait until all sources have passed.
        EXPECT_EQ(merger->gameObject()->GetComponent<eng::SkinnedMeshRenderer>(), nullptr) << c.what;
    }

    MeshMerger* noRenderer = Merger({Piece("plain", Strip(3), {0, 0, 0}, nullptr, false)});
    EXPECT_THROW(noRenderer->Merge(), std::invalid_argument) << "no material to take";
    // The same merger is used again after its failure: once the material field is set, it no
    // longer has to come from a source's renderer.
    noRenderer->material = red;
    EXPECT_NO_THROW(noRenderer->Merge()) << "a set material needs no renderer";
}

}  // namespace
