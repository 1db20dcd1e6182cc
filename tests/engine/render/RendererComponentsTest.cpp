/*
 * Builds small scenes, changes them and checks what the render components report: skinned
 * vertices, world bounds, material copies, trail points, debug lines and camera projections. Where
 * a component works per frame, the test must call engine.Step between a change and the check,
 * because bounds, trails and debug lines are brought up to date there. One step lasts 0.02 s, so
 * times in the checks turn into step counts. State carries on from one stage of a test to the
 * next, so the order of the stages matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/DebugDraw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using rendertest::RenderFixture;
using ComponentsTest = RenderFixture;

// Two bones along y; the upper half of a strip follows bone 1. Turning bone 1
// moves only the vertices it weighs, and the bounds follow the pose.
TEST_F(ComponentsTest, SkinnedMeshFollowsItsBones) {
    // Vertices 0 and 1 lie at y = 0 and hang on bone 0; vertices 2 and 3 lie at y = 2 and hang on
    // bone 1. Each has a single full weight, so expected positions follow from one bone alone.
    auto mesh = std::make_shared<eng::Mesh>("strip");
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}});
    mesh->setTriangles({0, 2, 3, 0, 3, 1});
    mesh->setNormals({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    mesh->setBoneWeights({{.boneIndex0 = 0, .weight0 = 1}, {.boneIndex0 = 0, .weight0 = 1},
                          {.boneIndex0 = 1, .weight0 = 1}, {.boneIndex0 = 1, .weight0 = 1}});
    auto* root = new eng::GameObject("root");
    auto* tip = new eng::GameObject("tip");
    // The parent is set before the local position, so the tip stands at (0, 1, 0) under the root.
    // The bind poses are taken from these transforms and must be read before any bone moves.
    tip->transform()->SetParent(root->transform());
    tip->transform()->setLocalPosition({0, 1, 0});
    // Bind poses: world-to-bone at bind time.
    mesh->setBindposes({root->transform()->worldToLocalMatrix(), tip->transform()->worldToLocalMatrix()});

    auto* skinObj = new eng::GameObject("skin");
    auto* smr = skinObj->AddComponent<eng::SkinnedMeshRenderer>();
    smr->sharedMesh = mesh;
    smr->bones = {root->transform(), tip->transform()};
    engine.Step(1);
    eng::Mesh baked;
    smr->BakeMesh(baked);
    EXPECT_NEAR(baked.vertices()[2].y, 2.0f, 1e-5f);  // bind pose: unchanged

    // Vertex 2 at (0, 2, 0) is (0, 1, 0) seen from the tip at bind time. The quarter turn about z
    // makes that (-1, 0, 0), and the tip now stands at (10, 1, 0), so the vertex ends at (9, 1,
    // 0).
    tip->transform()->setLocalEulerAngles({0, 0, 90});  // bend the upper half over to -x
    root->transform()->setPosition({10, 0, 0});
    engine.Step(1);
    smr->BakeMesh(baked);
    EXPECT_NEAR(baked.vertices()[0].x, 10.0f, 1e-4f);
    EXPECT_NEAR(baked.vertices()[2].x, 9.0f, 1e-4f);  // (0, 1) above the tip, turned 90 degrees
    EXPECT_NEAR(baked.vertices()[2].y, 1.0f, 1e-4f);
    // The smallest x belongs to the bent vertices 2 and 3. Bounds left at the bind pose would
    // start at 0.
    EXPECT_NEAR(smr->worldBounds().min().x, 9.0f, 1e-4f);
    // Normals turn with their bone, also where frames skin positions alone.
    EXPECT_NEAR(baked.normals()[0].x, 1.0f, 1e-4f);
    // The bind normal (1, 0, 0) turns with the tip to (0, 1, 0); the root only moved, so normal 0
    // above stays as it was.
    EXPECT_NEAR(baked.normals()[2].x, 0.0f, 1e-4f);
    EXPECT_NEAR(baked.normals()[2].y, 1.0f, 1e-4f);

    // A destroyed bone leaves its vertices where the renderer's object stands.
    eng::DestroyImmediate(tip);
    // The bones list still has its entry for the tip. The skin object stands at the origin, so
    // vertex 2 falls back to its mesh position (0, 2, 0).
    engine.Step(1);
    smr->BakeMesh(baked);
    EXPECT_NEAR(baked.vertices()[2].y, 2.0f, 1e-4f);
}

// The bounds come from the object's first mesh filter and its mesh of the moment.
TEST_F(ComponentsTest, MeshRendererBoundsFollowItsMeshFilter) {
    // A unit box at x = 4 spans 3.5 to 4.5, which is the first expected range.
    eng::GameObject* g = box("B", {4, 0, 0});
    auto* renderer = g->GetComponent<eng::MeshRenderer>();
    auto* filter = g->GetComponent<eng::MeshFilter>();
    auto big = std::make_shared<eng::Mesh>("big");
    big->setVertices({{-3, -3, -3}, {3, 3, 3}, {3, -3, 3}});
    big->setTriangles({0, 1, 2});
    // One change to the scene and the x range of the bounds expected after it. Steps run in order
    // on the same object, each starting from what the one before left.
    struct Step {
        const char* what;
        std::function<void()> act;
        float minX, maxX;
    };
    // Ranges are the object's x plus and minus the mesh's half width: 4 - 3 = 1 and 4 + 3 = 7 for
    // the big mesh. Bounds set by hand count even where the vertices disagree, giving 2 to 6. With
    // no filter the bounds shrink to the object's position, 4 to 4.
    const Step steps[] = {
        {"the unit box", [] {}, 3.5f, 4.5f},
        {"its mesh swapped", [filter, big] { filter->sharedMesh = big; }, 1.0f, 7.0f},
        {"the mesh's vertices changed", [big] { big->setVertices({{-1, -1, -1}, {1, 1, 1}, {1, -1, 1}}); }, 3.0f,
         5.0f},
        {"the mesh's bounds set alone", [big] { big->setBounds({{0, 0, 0}, {2, 2, 2}}); }, 2.0f, 6.0f},
        {"the filter gone", [filter] { eng::DestroyImmediate(filter); }, 4.0f, 4.0f},
        {"a new filter", [g] { g->AddComponent<eng::MeshFilter>()->sharedMesh = eng::MeshPrimitives::box(); }, 3.5f,
         4.5f},
        {"moved",
         [g] {
             g->transform()->setPosition({-4, 0, 0});
         },
         -4.5f, -3.5f},
    };
    for (const Step& s : steps) {
        s.act();
        // The changes are seen by the renderer through a frame, not by calling it directly.
        engine.Step(1);
        EXPECT_NEAR(renderer->worldBounds().min().x, s.minX, 1e-4f) << s.what;
        EXPECT_NEAR(renderer->worldBounds().max().x, s.maxX, 1e-4f) << s.what;
    }
}

// Asking a renderer for material() gives it a copy of its own on the first call, while
// sharedMaterial() hands out what it uses without copying.
TEST_F(ComponentsTest, MaterialInstancesLeaveTheSharedMaterialAlone) {
    auto shared = std::make_shared<eng::Material>(eng::Shader::find(eng::ShaderLibrary::kUnlitColor));
    shared->setColor({0, 0, 1, 1});
    auto* a = box("A", {0, 0, 0});
    auto* b = box("B", {0, 0, 0});
    auto* ra = a->GetComponent<eng::MeshRenderer>();
    auto* rb = b->GetComponent<eng::MeshRenderer>();
    ra->setSharedMaterial(shared);
    rb->setSharedMaterial(shared);
    // The copy is made here, so the red goes into it; the shared material stays blue and b still
    // uses it. From now on a's sharedMaterial() is no longer the shared one.
    ra->material()->setColor({1, 0, 0, 1});
    EXPECT_EQ(shared->color(), (eng::Color{0, 0, 1, 1}));
    EXPECT_EQ(rb->sharedMaterial(), shared);
    EXPECT_NE(ra->sharedMaterial(), shared);
    eng::Material* first = ra->material();
    EXPECT_EQ(ra->material(), first) << "one copy per renderer, not one per call";
    // b has not asked for its own material yet. Its copy is made on the next line, after this
    // edit, so it must come out green and not blue.
    shared->setColor({0, 1, 0, 1});
    EXPECT_EQ(rb->material()->color(), (eng::Color{0, 1, 0, 1}));
}

TEST_F(ComponentsTest, TrailKeepsPointsForItsTimeAndStopsWhenNotEmitting) {
    auto* g = new eng::GameObject("Runner");
    auto* trail = g->AddComponent<eng::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    // Each frame moves the object a whole unit, well past the 0.1 minimum except at i = 0, where
    // the trail puts down its first point. Ten frames take 0.2 s, so no point reaches the 0.5 s
    // limit yet.
    for (int i = 0; i < 10; ++i) {
        g->transform()->setPosition({static_cast<float>(i), 0, 0});
        engine.Step(1);
    }
    EXPECT_EQ(trail->positionCount(), 10u);
    engine.Step(1);  // standing still: no new point
    EXPECT_EQ(trail->positionCount(), 10u);
    // Emission stops before the jump, so x = 20 adds no point while the old ones go on ageing.
    trail->emitting = false;
    g->transform()->setPosition({20, 0, 0});
    engine.Step(30);  // 0.6 s: every point has expired
    EXPECT_EQ(trail->positionCount(), 0u);
    trail->emitting = true;
    engine.Step(1);
    // The trail starts afresh with a single point where the object stands, not joined to where it
    // was before.
    EXPECT_EQ(trail->positionCount(), 1u);
    EXPECT_EQ(trail->GetPosition(0), (eng::Vector3{20, 0, 0}));
}

TEST_F(ComponentsTest, LineBoundsInWorldOrLocalSpaceAndOneFrameDebugLines) {
    auto* g = new eng::GameObject("Line");
    g->transform()->setPosition({0, 5, 0});
    auto* line = g->AddComponent<eng::LineRenderer>();
    // Zero width keeps the bounds to the points themselves.
    line->startWidth = line->endWidth = 0.0f;
    line->SetPositions({{0, 0, 0}, {2, 0, 0}});
    // Only indices 0 and 1 exist. Had this point been added, the centre's y would be 4.5 instead
    // of 0.
    line->SetPosition(7, {9, 9, 9});  // ignored
    engine.Step(1);
    EXPECT_NEAR(line->worldBounds().center.y, 0.0f, 1e-5f);
    // The same points now count from the object at y = 5, so the centre rises by 5.
    line->useWorldSpace = false;
    engine.Step(1);
    EXPECT_NEAR(line->worldBounds().center.y, 5.0f, 1e-5f);

    eng::DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0});
    // The last argument is how long the line lives, in seconds. The line above gives none and is
    // gone after one frame; this one outlasts the first step and is gone after seven, at 0.14 s.
    eng::DebugDraw::DrawLine({0, 0, 0}, {0, 1, 0}, {1, 0, 0, 1}, 0.1f);
    EXPECT_EQ(eng::DebugDraw::lines().size(), 2u);
    engine.Step(1);
    EXPECT_EQ(eng::DebugDraw::lines().size(), 1u);
    engine.Step(6);
    EXPECT_TRUE(eng::DebugDraw::lines().empty());
}

TEST_F(ComponentsTest, CameraPointsRoundTripAndViewportsMayLeaveTheScreen) {
    auto* cam = camera("Main", {0, 1, -10});
    // On the 1280 by 720 screen this viewport runs from x = 640 to 1280, so its centre is at 960.
    // The returned z is the distance in front of the camera, from -10 to 0.
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half
    eng::Vector3 s = cam->WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(s.x, 1280 * 0.75f, 1e-2f);  // centre of the right half
    EXPECT_NEAR(s.y, 360.0f, 1e-2f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    // Pixel x = 100 lies left of the viewport, and the way there and back must still agree.
    eng::Vector3 back = cam->ScreenToWorldPoint({100, 600, 25});
    eng::Vector3 again = cam->WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 100, 1e-2f);
    EXPECT_NEAR(again.y, 600, 1e-2f);
    EXPECT_NEAR(again.z, 25, 1e-3f);

    // The rectangle is not clamped to the screen: 1.5 * 1280 = 1920, and its full size keeps the
    // screen's aspect.
    cam->rect = {1.5f, 0, 1, 1};  // wholly off to the right
    EXPECT_NEAR(cam->pixelRect().x, 1920.0f, 1e-3f);
    EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5f);

    // Cameras are listed by rising depth, so the one made later comes first. The main camera is
    // chosen by its tag, whatever the depth.
    auto* second = camera("UI", {0, 0, 0});
    second->depth = -1;
    second->gameObject()->setTag("Untagged");
    cam->gameObject()->setTag("MainCamera");
    EXPECT_EQ(eng::Camera::allCameras().front(), second);
    EXPECT_EQ(eng::Camera::main(), cam);
}

}  // namespace
