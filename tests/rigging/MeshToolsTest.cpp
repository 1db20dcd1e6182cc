/*
 * Checks the tools that reduce many drawn objects to fewer: CombineMeshes bakes the child pieces
 * of a group into one mesh, and CombineMeshesAndTextures packs the textures of listed objects into
 * one atlas, moves their texture coordinates into its cells and bakes the static ones together.
 * Unit quads and plain coloured squares make each expected vertex, pixel and coordinate simple to
 * work out. The tools run during an engine step or by a direct call to Combine. A last test covers
 * the static flag that the atlas tool relies on, as read from scene data and kept by copies.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "rigging/CombineMeshes.h"
#include "rigging/CombineMeshesAndTextures.h"
#include "rigging/MeshOptimizer.h"

namespace {

using eng::Vector3;

// A unit quad in the xy plane: four vertices, uvs at the corners, its two
// triangles in one sub-mesh or one each.
std::shared_ptr<eng::Mesh> Quad(bool twoSubMeshes = false) {
    auto m = std::make_shared<eng::Mesh>("quad");
    m->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m->setUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both sub-meshes use the same four vertices, so a combiner that adds vertices once per
    // sub-mesh shows up in the vertex count.
    if (twoSubMeshes) {
        m->setSubMeshCount(2);
        m->setTriangles({0, 1, 2}, 0);
        m->setTriangles({0, 2, 3}, 1);
    } else {
        m->setTriangles({0, 1, 2, 0, 2, 3});
    }
    return m;
}

// Each call gives a separate texture, even for equal colours, which matters where textures are
// counted by identity.
std::shared_ptr<eng::Texture2D> Plain(int side, eng::Color c) {
    auto t = std::make_shared<eng::Texture2D>(side, side);
    t->setPixels(std::vector<eng::Color>(static_cast<size_t>(side * side), c));
    return t;
}

class MeshToolsTest : public ::testing::Test {
protected:
    eng::GameObject* Piece(const std::string& name, std::shared_ptr<eng::Mesh> mesh, Vector3 at,
                           std::shared_ptr<eng::Texture2D> texture = nullptr, eng::Transform* parent = nullptr) {
        auto* g = new eng::GameObject(name);
        if (parent) g->transform()->SetParent(parent, false);
        // The position is local, so a piece made under a parent moves with it; without a parent it
        // is the world position.
        g->transform()->setLocalPosition(at);
        g->AddComponent<eng::MeshFilter>()->sharedMesh = std::move(mesh);
        // Each piece gets its own material named after it, so the tests can tell whose material a
        // combined renderer took.
        auto m = std::make_shared<eng::Material>();
        m->setName(name + " material");
        m->setMainTexture(std::move(texture));
        g->AddComponent<eng::MeshRenderer>()->setSharedMaterial(m);
        return g;
    }

    eng::Engine engine;
};

TEST_F(MeshToolsTest, CombineMeshesBakesEverySubMeshWhereThePiecesStood) {
    auto* group = new eng::GameObject("Group");
    // Set away from the origin so that vertices baked in world space would be off by 10 in x.
    group->transform()->setPosition({10, 0, 0});
    eng::GameObject* a = Piece("a", Quad(true), {0, 0, 0}, nullptr, group->transform());
    eng::GameObject* b = Piece("b", Quad(), {0, 2, 0}, nullptr, group->transform());
    auto* tool = group->AddComponent<CombineMeshes>();
    auto* optimizer = group->AddComponent<MeshOptimizer>();
    // Read before the step, while the two pieces are the only filters; combining gives the group a
    // filter of its own.
    EXPECT_EQ(optimizer->meshFilters().size(), 2u);
    engine.Step(1);

    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The pieces are switched off one by one; switching off the group instead would hide the
    // combined mesh too.
    EXPECT_TRUE(group->activeInHierarchy());
    auto* filter = group->GetComponent<eng::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const eng::Mesh& m = *filter->sharedMesh;
    // Four vertices from each quad. Taking a's vertices once for each of its two sub-meshes would
    // give 12.
    EXPECT_EQ(m.vertexCount(), 8u);
    EXPECT_EQ(m.triangles().size(), 12u) << "both sub-meshes of a";
    // Vertex 5 is b's second, (0, 1, 0), moved by b's local offset (0, 2, 0). The group's own 10
    // in x is left out, because its transform adds that when drawing.
    EXPECT_EQ(m.vertices()[5], Vector3(0, 3, 0)) << "in the group's own space";
    auto* renderer = group->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << "drawn by a renderer of its own";
    EXPECT_EQ(renderer->sharedMaterial()->name(), "a material");
    EXPECT_EQ(tool->gameObject(), group);

    auto* broken = new eng::GameObject("Broken");
    eng::GameObject* hollow = Piece("hollow", nullptr, {0, 0, 0}, nullptr, broken->transform());
    EXPECT_THROW(broken->AddComponent<CombineMeshes>()->Combine(), std::invalid_argument);
    // The missing mesh is found before any piece is switched off.
    EXPECT_TRUE(hollow->activeSelf()) << "nothing touched";
}

TEST_F(MeshToolsTest, TheAtlasGridGrowsWithTheDistinctTextures) {
    struct Case {
        int distinct, side;
    };
    // The side is the smallest power of two whose square holds all the textures: 4 fit in 2 x 2, 5
    // need 4 x 4, and 257 are one too many for 16 x 16 and need 32.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{4, 2}, Case{5, 4}, Case{16, 4}, Case{17, 8}, Case{64, 8},
                         Case{65, 16}, Case{256, 16}, Case{257, 32}}) {
        std::vector<eng::Ref<eng::GameObject>> objects;
        // All these textures look the same, so the expected sizes hold only if they are told apart
        // by object and not by content.
        for (int i = 0; i < c.distinct; ++i) objects.emplace_back(Piece("p", Quad(), {0, 0, 0}, Plain(1, {})));
        // At 4, 16, 64 and 256 textures the grid is exactly full, so counting the repeat would
        // push the side to the next size.
        objects.emplace_back(objects.front());  // a repeat counts once
        EXPECT_EQ(CombineMeshesAndTextures::GetTextureSize(objects), c.side) << c.distinct << " textures";
    }
}

TEST_F(MeshToolsTest, CombineMeshesAndTexturesPacksCellsAndMovesTextureCoordinates) {
    auto red = Plain(4, {1, 0, 0, 1}), blue = Plain(4, {0, 0, 1, 1});
    auto shared = Quad();
    std::vector<eng::GameObject*> objects;
    // Six objects but just two textures, with blue on the last one. A grid sized by objects would
    // be 4 x 4 and the atlas 16 wide.
    for (int i = 0; i < 6; ++i) objects.push_back(Piece("o" + std::to_string(i), shared, {float(i), 0, 0}, i == 5 ? blue : red));
    auto* tool = (new eng::GameObject("Atlas"))->AddComponent<CombineMeshesAndTextures>();
    tool->objectsToCombine.assign(objects.begin(), objects.end());
    // Baking needs at least two static objects, so this one keeps its mesh and its renderer stays
    // on.
    objects[0]->setStatic(true);  // one static object: no baked mesh
    engine.Step(1);

    auto material = objects[0]->GetComponent<eng::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(material->mainTexture(), nullptr);
    const eng::Texture2D& atlas = *material->mainTexture();
    // Two textures need a 2 x 2 grid, and cells of 4 pixels make the atlas 8 wide.
    EXPECT_EQ(atlas.width(), 8);
    EXPECT_EQ(atlas.format(), eng::TextureFormat::RGB24);
    EXPECT_EQ(atlas.getPixel(1, 1), (eng::Color{1, 0, 0, 1})) << "A in cell (0, 0)";
    // Pixel 5 across lies in the second cell, which covers x = 4 to 7.
    EXPECT_EQ(atlas.getPixel(5, 1), (eng::Color{0, 0, 1, 1})) << "B in cell (1, 0)";
    EXPECT_EQ(material->name(), "o0 material") << "a copy of the first object's";
    // Sharing one material object is the point of the atlas, so this compares pointers and not
    // names.
    for (eng::GameObject* o : objects) EXPECT_EQ(o->GetComponent<eng::MeshRenderer>()->sharedMaterial(), material);

    const auto& uvA = objects[0]->GetComponent<eng::MeshFilter>()->sharedMesh->uv();
    const auto& uvB = objects[5]->GetComponent<eng::MeshFilter>()->sharedMesh->uv();
    // A coordinate becomes (cell + uv) / 2 in this grid. Corner (1, 1) in cell (0, 0) goes to
    // (0.5, 0.5), and corner (0, 0) in cell (1, 0) goes to (0.5, 0).
    EXPECT_EQ(uvA[2], glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(uvB[0], glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(uvB[2], glm::vec2(1.0f, 0.5f));
    // All six objects started with this mesh. Rewriting it in place would shift it once per object
    // and could not serve two cells at once, so the objects need copies.
    EXPECT_EQ(shared->uv()[2], glm::vec2(1, 1)) << "the mesh they shared is not rewritten";
    EXPECT_EQ(tool->gameObject()->GetComponent<eng::MeshFilter>(), nullptr);
    EXPECT_TRUE(objects[0]->GetComponent<eng::MeshRenderer>()->enabled());
}

TEST_F(MeshToolsTest, StaticObjectsAreBakedIntoTheCombinersObject) {
    auto red = Plain(2, {1, 0, 0, 1}), blue = Plain(2, {0, 0, 1, 1});
    eng::GameObject* a = Piece("a", Quad(), {0, 0, 0}, red);
    eng::GameObject* b = Piece("b", Quad(), {3, 0, 0}, blue);
    eng::GameObject* moving = Piece("moving", Quad(), {6, 0, 0}, blue);
    a->setStatic(true);
    b->setStatic(true);
    auto* tool = (new eng::GameObject("Atlas"))->AddComponent<CombineMeshesAndTextures>();
    // The third object is not static but shares b's texture, so it takes part in the atlas without
    // being baked.
    tool->objectsToCombine = {a, b, moving};
    tool->Combine();

    const eng::Mesh& baked = *tool->gameObject()->GetComponent<eng::MeshFilter>()->sharedMesh;
    EXPECT_EQ(baked.vertexCount(), 8u);
    // Vertex 4 is b's first. The combiner stands at the origin, so b's position (3, 0, 0) appears
    // unchanged.
    EXPECT_EQ(baked.vertices()[4], Vector3(3, 0, 0));
    // Index 6 is b's corner (1, 1), which in cell (1, 0) becomes ((1 + 1) / 2, (0 + 1) / 2). The
    // coordinates are therefore moved before the meshes are baked.
    EXPECT_EQ(baked.uv()[6], glm::vec2(1.0f, 0.5f)) << "b's cell";
    EXPECT_EQ(tool->gameObject()->GetComponent<eng::MeshRenderer>()->sharedMaterial(),
              moving->GetComponent<eng::MeshRenderer>()->sharedMaterial());
    for (eng::GameObject* s : {a, b}) {
        // A baked object gives up its mesh and materials as well as its drawing, so code that runs
        // after Combine must not expect to find a mesh there.
        EXPECT_EQ(s->GetComponent<eng::MeshFilter>()->sharedMesh, nullptr);
        EXPECT_TRUE(s->GetComponent<eng::MeshRenderer>()->sharedMaterials.empty());
        EXPECT_FALSE(s->GetComponent<eng::MeshRenderer>()->enabled());
    }
    EXPECT_TRUE(moving->GetComponent<eng::MeshRenderer>()->enabled());
}

TEST_F(MeshToolsTest, CombineMeshesAndTexturesChecksEveryObjectFirst) {
    auto red = Plain(4, {1, 0, 0, 1});
    eng::GameObject* a = Piece("a", Quad(), {0, 0, 0}, red);
    auto* tool = (new eng::GameObject("Atlas"))->AddComponent<CombineMeshesAndTextures>();
    tool->objectsToCombine = {a};
    // With a single object there is nothing to pack, and its material keeps the original texture.
    tool->Combine();
    EXPECT_EQ(a->GetComponent<eng::MeshRenderer>()->sharedMaterial()->mainTexture(), red) << "one object: nothing";

    struct Case {
        const char* what;
        eng::GameObject* second;
        const char* fragment;
    };
    const Case cases[] = {
        {"other size", Piece("wide", Quad(), {0, 0, 0}, Plain(8, {})), "(wide) has a 8x8 texture; the first object's is 4x4"},
        {"no texture", Piece("bare", Quad(), {0, 0, 0}), "(bare) has no main texture"},
        {"no mesh", Piece("hollow", nullptr, {0, 0, 0}, red), "(hollow) has no mesh"},
    };
    for (const Case& c : cases) {
        // The good object comes first, so any change made before the second is checked would show
        // in its texture or its coordinates below.
        tool->objectsToCombine = {a, c.second};
        try {
            tool->Combine();
            ADD_FAILURE() << c.what << ": combined";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        EXPECT_EQ(a->GetComponent<eng::MeshRenderer>()->sharedMaterial()->mainTexture(), red) << c.what;
        EXPECT_EQ(a->GetComponent<eng::MeshFilter>()->sharedMesh->uv()[2], glm::vec2(1, 1)) << c.what;
    }
}

}  // namespace

namespace {

// The flag has to be a JSON boolean: leaving it out means false, while the number 1 is refused.
TEST(StaticFlagTest, ScenesSetItCopiesKeepItAndABadValueIsNamed) {
    eng::Engine engine;
    eng::GameObject* rock = eng::ObjectBuilder::BuildNode(eng::Json::parse(R"({"name": "Rock", "static": true})"), "rocks.json", nullptr);
    EXPECT_TRUE(rock->isStatic());
    // The atlas tool picks what to bake by this flag, so a copy that lost it would be treated as a
    // moving object.
    EXPECT_TRUE(eng::Instantiate(*rock)->isStatic());
    EXPECT_FALSE(eng::ObjectBuilder::BuildNode(eng::Json::parse(R"({"name": "Leaf"})"), "rocks.json", nullptr)->isStatic());
    try {
        eng::ObjectBuilder::BuildNode(eng::Json::parse(R"({"name": "Rock", "static": 1})"), "rocks.json", nullptr);
        ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
        // The message must carry both the source name passed to BuildNode and the key, so a bad
        // scene file can be found from the error alone.
        EXPECT_NE(std::string(e.what()).find("rocks.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("static"), std::string::npos) << e.what();
    }
}

}  // namespace
