/*
 * Builds objects from JSON nodes and checks that component fields arrive with the right values,
 * and that an unknown field is reported. A headless runner is created before any node is built.
 * The first test goes on to step that runner, so the objects it loaded are also rendered and a
 * renderer's visibility can be read back.
 */
#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/ObjectBuilder.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Every editor-set field of the render components reads from scene data, with the
// built-in meshes by resource path, bones by reference, bursts as a list of structs.
TEST(RenderFieldsTest, ComponentsLoadFromObjectData) {
    eng::HeadlessRunner runner;
    // Enums are written as numbers, so clearFlags 3 must read back as Depth and simulationSpace 1
    // as World. A mesh is named by its resource path, and a bone by a ref to another object in the
    // same tree, here a sibling of the object that uses it.
    const eng::Json node = eng::Json::parse(R"({
        "name": "Rig", "children": [
            {"name": "Cam", "components": [{"type": "Camera", "clearFlags": 3, "backgroundColor": [0, 1, 0, 1],
                "orthographic": true, "orthographicSize": 2, "fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 50,
                "rect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}, "depth": 2, "cullingMask": 5},
                {"type": "BlurEffect", "iterations": 2, "blurSpread": 0.5}]},
            {"name": "Bone"},
            {"name": "Skin", "components": [{"type": "SkinnedMeshRenderer", "sharedMesh": "Builtin/Capsule",
                "bones": [{"ref": "Bone"}], "rootBone": {"ref": "Bone"}}]},
            {"name": "Fx", "components": [{"type": "ParticleSystem", "loop": false, "startColor": [1, 0, 0, 1],
                "simulationSpace": 1, "bursts": [{"time": 0.5, "count": 3}], "playOnAwake": false}]},
            {"name": "Trail", "components": [{"type": "TrailRenderer", "time": 2, "emitting": false}]},
            {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 3]], "useWorldSpace": false}]},
            {"name": "Box", "components": [{"type": "MeshFilter", "sharedMesh": "Builtin/Cube"}, {"type": "MeshRenderer"}]}
        ]})");
    // The second argument names the source in error messages; the test below looks for it there.
    eng::GameObject* rig = eng::ObjectBuilder::BuildNode(node, "rig.json", nullptr);
    ASSERT_TRUE(rig);
    auto* cam = rig->transform()->Find("Cam")->gameObject()->GetComponent<eng::Camera>();
    EXPECT_EQ(cam->clearFlags, eng::CameraClearFlags::Depth);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->rect, (eng::Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(cam->cullingMask, 5);
    EXPECT_EQ(cam->gameObject()->GetComponent<eng::BlurEffect>()->iterations, 2);
    auto* skin = rig->transform()->Find("Skin")->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
    // The path in the data has already been resolved to a mesh here, with no extra load call by
    // the test.
    ASSERT_TRUE(skin->sharedMesh);
    EXPECT_GT(skin->sharedMesh->vertexCount(), 0u);
    ASSERT_EQ(skin->bones.size(), 1u);
    // The reference must lead to the transform inside this rig itself, so pointers are compared
    // and not names.
    EXPECT_EQ(skin->bones[0].get(), rig->transform()->Find("Bone"));
    auto* fx = rig->transform()->Find("Fx")->gameObject()->GetComponent<eng::ParticleSystem>();
    // The component must see playOnAwake from the data before it decides whether to start;
    // otherwise it would already be playing.
    EXPECT_FALSE(fx->isPlaying()) << "playOnAwake off";
    EXPECT_EQ(fx->simulationSpace, eng::ParticleSystemSimulationSpace::World);
    ASSERT_EQ(fx->bursts.size(), 1u);
    EXPECT_EQ(fx->bursts[0].count, 3);
    EXPECT_FALSE(rig->transform()->Find("Trail")->gameObject()->GetComponent<eng::TrailRenderer>()->emitting);
    EXPECT_EQ(rig->transform()->Find("Line")->gameObject()->GetComponent<eng::LineRenderer>()->positions.at(1), (eng::Vector3{1, 2, 3}));

    // The headless runner renders too: visibility reaches game code without a window.
    cam->cullingMask = -1;
    cam->clearFlags = eng::CameraClearFlags::SolidColor;
    // Visibility is worked out while rendering, so a frame has to run before it is read.
    runner.Step(1);
    EXPECT_TRUE(rig->transform()->Find("Box")->gameObject()->GetComponent<eng::MeshRenderer>()->isVisible());
}

TEST(RenderFieldsTest, AMisspeltFieldIsAnErrorNamingIt) {
    eng::HeadlessRunner runner;
    // The misspelling is deliberate. An unknown key must stop the build instead of being skipped,
    // which would leave the field at its default without a word.
    const eng::Json node = eng::Json::parse(R"({"name": "Cam", "components": [{"type": "Camera", "feildOfView": 40}]})");
    try {
        eng::ObjectBuilder::BuildNode(node, "cam.json", nullptr);
        ADD_FAILURE();
    } catch (const eng::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("feildOfView"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("cam.json"), std::string::npos) << e.what();
    }
}

}  // namespace
