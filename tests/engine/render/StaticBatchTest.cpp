// Still pieces merged into one mesh per material and stretch: what the merged
// vertices carry, which triangles go, and pieces leaving their batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GlTestSupport.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace eng;

// Something that may move its object: not one of the types the merge is told are still.
class Spinner : public Component {
    ENG_OBJECT(Spinner, Component)
};
ENG_REGISTER(Spinner) {}

// Keeps the last camera's draw items.
class RecordingBackend : public HeadlessBackend {
public:
    void drawCamera(const CameraPass& pass) override { items = pass.items; }
    std::vector<DrawItem> items;
};

std::shared_ptr<Material> surface(float rim, const std::string& name) {
    auto m = std::make_shared<Material>(Shader::find(ShaderLibrary::kSurface));
    m->setName(name);
    if (rim > 0) m->setFloat("_EdgeWidth", rim);
    return m;
}

class StaticBatchTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.headlessFrameTime = 0.02f}};
    RecordingBackend* backend = nullptr;
    RenderModule* render = nullptr;
    std::shared_ptr<Material> rimmed = surface(0.1f, "rimmed");
    std::shared_ptr<Material> plain = std::make_shared<Material>(Shader::find(ShaderLibrary::kDiffuse));
    GameObject* root = new GameObject("root");

    StaticBatchTest() {
        plain->setName("plain");
        auto b = std::make_unique<RecordingBackend>();
        backend = b.get();
        render = static_cast<RenderModule*>(engine.AddModule(std::make_unique<RenderModule>(std::move(b))));
        // Looking down the lane from above and in front.
        auto* cam = rendertest::camera("cam", {0, 4, -10});
        cam->transform()->LookAt(Vector3{0, 0, 0});
    }

    GameObject* piece(const std::string& name, Vector3 at, Vector3 size, std::shared_ptr<Material> m,
                      Transform* parent = nullptr) {
        GameObject* g = rendertest::box(name, at);
        g->transform()->setLocalScale(size);
        g->GetComponent<MeshRenderer>()->setSharedMaterial(std::move(m));
        g->transform()->SetParent(parent ? parent : root->transform());
        return g;
    }

    // The draw items of the last frame whose mesh is a merged one, and those that are not.
    std::pair<int, int> mergedAndOwn() const {
        int merged = 0, own = 0;
        for (const auto& d : backend->items) (d.mesh->name().rfind("static batch", 0) == 0 ? merged : own)++;
        return {merged, own};
    }

    static StaticBatchRenderer* batchOf(const std::shared_ptr<Material>& m) {
        for (GameObject* g : SceneManager::GetActiveScene()->GetRootGameObjects())
            for (auto* r : g->GetComponents<StaticBatchRenderer>())
                if (r->mesh() && r->mesh()->name() == "static batch " + m->name()) return r;
        return nullptr;
    }
};

// The edge distances of the merged vertex at that place, with that normal and plane
// position; NaN when there is none.
glm::vec4 edgesAt(const Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 plane) {
    for (size_t i = 0; i < m.vertexCount(); ++i)
        if (glm::length(m.vertices()[i] - p) < 1e-5f && glm::length(m.normals()[i] - n) < 1e-5f &&
            glm::length(m.uv()[i] - plane) < 1e-5f)
            return m.edges()[i];
    return glm::vec4(NAN);
}

TEST_F(StaticBatchTest, MergedVerticesCarryEachPiecesPlaneEdgesAndClosedSides) {
    // Two rimmed slabs end to end (x from -1 to 1 and 1 to 3) and a plain post apart.
    piece("A", {0, 0, 0}, {2, 1, 1}, rimmed);
    piece("B", {2, 0, 0}, {2, 1, 1}, rimmed);
    piece("Post", {0, 2, 3}, {1, 1, 1}, plain);
    const StaticBatchResult r = CombineStatic({root});
    EXPECT_EQ(r.pieces, 3);
    EXPECT_EQ(r.batches, 2);
    EXPECT_EQ(r.trianglesDropped, 4) << "the two faces pressed together at x = 1";

    StaticBatchRenderer* slabs = batchOf(rimmed);
    ASSERT_NE(slabs, nullptr);
    const Mesh& m = *slabs->mesh();
    EXPECT_TRUE(m.planeUv());
    EXPECT_EQ(m.triangles(0).size(), 20u * 3);
    ASSERT_EQ(m.edges().size(), m.vertexCount());
    // The top corner at the joint, once as A's and once as B's: each with its plane
    // position from its own scale, its side at the joint closed (1000 further off).
    EXPECT_EQ(edgesAt(m, {1, 0.5f, 0.5f}, {0, 1, 0}, {1, 0.5f}), glm::vec4(2, 1, 1000, 0));
    EXPECT_EQ(edgesAt(m, {1, 0.5f, 0.5f}, {0, 1, 0}, {-1, 0.5f}), glm::vec4(1000, 1, 2, 0));
    // B's outer end, on the z-y plane, keeps its rims. Its normal went through B's
    // normal matrix and is left for the fragment stage to normalise.
    EXPECT_EQ(edgesAt(m, {3, -0.5f, -0.5f}, {0.5f, 0, 0}, {-0.5f, -0.5f}), glm::vec4(0, 0, 1, 1));

    StaticBatchRenderer* posts = batchOf(plain);
    ASSERT_NE(posts, nullptr);
    EXPECT_FALSE(posts->mesh()->planeUv());
    EXPECT_EQ(posts->mesh()->triangles(0).size(), 12u * 3);
    EXPECT_EQ(posts->mesh()->uv(), MeshPrimitives::box()->uv()) << "a plain piece keeps its own coordinates";

    engine.Step(1);
    EXPECT_EQ(mergedAndOwn(), std::make_pair(2, 0));
}

TEST_F(StaticBatchTest, MovingAndOddPiecesStayApartAndStretchesSplitTheLane) {
    piece("near", {0, 0, 0}, {1, 1, 1}, plain);
    piece("far", {40, 0, 0}, {1, 1, 1}, plain);
    GameObject* mover = piece("mover", {0, 0, 4}, {1, 1, 1}, plain);
    mover->AddComponent<Spinner>();
    GameObject* glass = piece("glass", {0, 0, -4}, {1, 1, 1},
                              std::make_shared<Material>(Shader::find(ShaderLibrary::kTransparentDiffuse)));
    const StaticBatchResult r = CombineStatic({root}, {.chunkLength = 32});
    EXPECT_EQ(r.pieces, 2);
    EXPECT_EQ(r.batches, 2) << "x = 0 and x = 40 lie in different stretches";
    EXPECT_FALSE(mover->GetComponent<MeshRenderer>()->drawnByBatch());
    EXPECT_FALSE(glass->GetComponent<MeshRenderer>()->drawnByBatch());
}

struct Leave {
    std::string what;
    std::function<void(GameObject&)> act;
};

TEST_F(StaticBatchTest, APieceThatMovesGoesOrChangesLeavesItsBatch) {
    const std::vector<Leave> cases = {
        {"moved",
         [](GameObject& g) {
             g.transform()->setPosition({2, 0.5f, 0});
         }},
        {"renderer disabled", [](GameObject& g) { g.GetComponent<MeshRenderer>()->setEnabled(false); }},
        {"object deactivated", [](GameObject& g) { g.SetActive(false); }},
        {"destroyed", [](GameObject& g) { Destroy(&g); }},
        {"given its own material",
         [](GameObject& g) {
             g.GetComponent<MeshRenderer>()->material()->setColor({1, 0, 0, 1});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* base = new GameObject("base " + c.what);
        piece("left", {0, 0, 0}, {2, 1, 1}, rimmed, base->transform());
        GameObject* right = piece("right", {2, 0, 0}, {2, 1, 1}, rimmed, base->transform());
        Ref<MeshRenderer> rightRenderer = right->GetComponent<MeshRenderer>();
        CombineStatic({base});
        engine.Step(1);
        ASSERT_EQ(mergedAndOwn(), std::make_pair(1, 0));
        StaticBatchRenderer* batch = batchOf(rimmed);
        ASSERT_NE(batch, nullptr);
        Ref<StaticBatchRenderer> batchRef = batch;
        ASSERT_EQ(batch->mesh()->triangles(0).size(), 20u * 3);

        c.act(*right);
        engine.Step(1);
        ASSERT_TRUE(batchRef);
        ASSERT_EQ(batch->pieces().size(), 1u);
        EXPECT_EQ(batch->mesh()->triangles(0).size(), 12u * 3) << "the left piece whole again, its joint face back";
        const bool drawsItself = rightRenderer && rightRenderer->isActiveAndEnabled();
        EXPECT_EQ(mergedAndOwn(), std::make_pair(1, drawsItself ? 1 : 0));
        if (rightRenderer) {
            EXPECT_FALSE(rightRenderer->drawnByBatch());
        }
        // No joint any more: the left piece's side is an edge with a rim again.
        EXPECT_EQ(edgesAt(*batch->mesh(), {1, 0.5f, 0.5f}, {0, 1, 0}, {1, 0.5f}), glm::vec4(2, 1, 0, 0));
        Destroy(base);
        engine.Step(2);
        EXPECT_FALSE(batchRef) << "a batch with no pieces left goes";
    }
}

TEST_F(StaticBatchTest, JointsWithPiecesMergedApartCloseAndOpenAgain) {
    // The vertex found in whichever batch holds it.
    auto edges = [](glm::vec2 plane) {
        for (GameObject* g : SceneManager::GetActiveScene()->GetRootGameObjects())
            for (auto* r : g->GetComponents<StaticBatchRenderer>())
                if (r->mesh())
                    if (glm::vec4 e = edgesAt(*r->mesh(), {1, 0.5f, 0.5f}, {0, 1, 0}, plane); !glm::any(glm::isnan(e)))
                        return e;
        return glm::vec4(NAN);
    };
    auto* first = new GameObject("first segment");
    piece("left", {0, 0, 0}, {2, 1, 1}, rimmed, first->transform());
    CombineStatic({first});
    engine.Step(1);
    auto* second = new GameObject("second segment");
    piece("right", {2, 0, 0}, {2, 1, 1}, rimmed, second->transform());
    CombineStatic({second});
    engine.Step(2);
    EXPECT_EQ(edges({1, 0.5f}), glm::vec4(2, 1, 1000, 0)) << "the earlier piece's side at the joint";
    EXPECT_EQ(edges({-1, 0.5f}), glm::vec4(1000, 1, 2, 0)) << "the later piece's side at the joint";
    Destroy(second);
    engine.Step(2);
    EXPECT_EQ(edges({1, 0.5f}), glm::vec4(2, 1, 0, 0)) << "an edge again once the next segment has gone";
}

TEST_F(StaticBatchTest, PiecesOnAnAnchorRideWithItInOneMesh) {
    GameObject* far = new GameObject("Far");
    piece("range", {0, 0, 30}, {4, 2, 1}, plain, far->transform());
    CombineStatic({far}, {.anchors = {far->transform()}});
    engine.Step(1);
    auto* batch = batchOf(plain);
    ASSERT_NE(batch, nullptr);
    const Mesh* before = batch->mesh().get();
    far->transform()->setPosition({-5, 0, 0});
    engine.Step(1);
    EXPECT_EQ(batch->mesh().get(), before) << "the anchor's move builds nothing again";
    EXPECT_EQ(batch->worldBounds().center, glm::vec3(-5, 0, 30));
    ASSERT_EQ(backend->items.size(), 1u);
    EXPECT_EQ(glm::vec3(backend->items[0].model[3]), glm::vec3(-5, 0, 0));
}

}  // namespace

// Drawn by the GL backend, merged pieces give the picture the pieces gave apart:
// textures on each piece's own plane, rims at the outer ends, none at the joint.
TEST(GlRenderStaticBatchTest, MergedPiecesDrawAsTheyDidApart) {
    constexpr int kW = 320, kH = 180;
    std::string why;
    auto gl = rendertest::makeGl(kW, kH, why);
    if (!gl) {
        if (rendertest::glRequired()) FAIL() << "no GL: " << why;
        GTEST_SKIP() << why;
    }
    Engine engine{EngineConfig{.headlessFrameTime = 0.02f}};
    auto* render = static_cast<RenderModule*>(engine.AddModule(std::make_unique<RenderModule>(std::move(gl))));
    auto checker = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    checker->setFilterMode(FilterMode::Point);
    for (int p = 0; p < 4; ++p)
        checker->setPixel(p % 2, p / 2, p == 1 || p == 2 ? Color{1, 1, 1, 1} : Color{0.2f, 0.3f, 0.2f, 1});
    checker->apply();
    auto top = surface(0.15f, "top");
    top->setMainTexture(checker);
    top->setColor("_EdgeColor", {0.9f, 0.6f, 0.1f, 1});
    auto* sun = new GameObject("sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    auto* cam = rendertest::camera("cam", {5.3f, 3, -6});
    cam->transform()->LookAt(Vector3{5.5f, 0, 0});
    auto* root = new GameObject("root");
    auto place = [&](Vector3 at, Vector3 size, float yaw) {
        GameObject* g = rendertest::box("piece", at);
        g->transform()->setLocalScale(size);
        g->transform()->setEulerAngles({0, yaw, 0});
        g->GetComponent<MeshRenderer>()->setSharedMaterial(top);
        g->transform()->SetParent(root->transform());
    };
    // A run of three at one height, the middle one turned half round, and a step up.
    place({3, 0, 0}, {2, 1, 2}, 0);
    place({5, 0, 0}, {2, 1, 2}, 180);
    place({7.25f, 0.25f, 0}, {2.5f, 1.5f, 2}, 0);
    auto frame = [&] {
        engine.Step(1);
        rendertest::Pixels px;
        EXPECT_TRUE(render->backend().readPixels(px.rgba, px.width, px.height));
        return px;
    };
    const rendertest::Pixels apart = frame();
    const int drawsApart = render->stats().drawItems;
    CombineStatic({root});
    const rendertest::Pixels merged = frame();
    EXPECT_EQ(drawsApart, 3);
    EXPECT_EQ(render->stats().drawItems, 1);
    ASSERT_EQ(apart.rgba.size(), merged.rgba.size());
    int differ = 0, rim = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            auto a = apart.at(x, y), b = merged.at(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[c] - b[c]) > 2) {
                    ++differ;
                    break;
                }
            if (a[0] > 180 && a[1] > 100 && a[1] < 170 && a[2] < 60) ++rim;
        }
    EXPECT_GT(rim, 200) << "the picture shows rims to compare";
    EXPECT_LE(differ, 0) << "pixels that differ between the pieces drawn apart and merged";
}
