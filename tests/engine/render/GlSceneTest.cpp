/*
 * Draws whole scenes through the engine's own frame loop and checks chosen pixels read back from
 * GL. Each test starts the engine with a GL-backed render module, builds cameras and objects,
 * steps the engine, then reads the frame that the last step left behind. The fixture holds the
 * engine and the render module between those stages, so starting must succeed before anything else
 * in a test runs, and a changed scene shows only after another step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GlTestSupport.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using rendertest::Pixels;

constexpr int kW = 320, kH = 180;
const eng::Color kClear{0.1f, 0.2f, 0.6f, 1};
// No blue here and plenty in kClear, so the blue channel alone tells which camera cleared a pixel.
const eng::Color kInset{0.0f, 0.8f, 0.0f, 1};

std::shared_ptr<eng::Material> material(const char* shader, const eng::Color& c) {
    auto m = std::make_shared<eng::Material>(eng::Shader::find(shader));
    m->setColor(c);
    return m;
}

// A capsule bent at its middle by a two-bone rig.
eng::GameObject* skinnedCapsule(const eng::Vector3& at) {
    auto mesh = eng::MeshPrimitives::capsule(0.5f, 2.0f);
    std::vector<eng::BoneWeight> w;
    for (const auto& v : mesh->vertices()) {
        // Mesh y of -0.5 or less follows the hips alone, 0.5 or more the spine alone; y = 0 gives
        // t = 0.5, an even share. The two weights always sum to 1.
        float t = std::clamp(v.y + 0.5f, 0.0f, 1.0f);  // blend over the middle
        w.push_back({.boneIndex0 = 0, .boneIndex1 = 1, .weight0 = 1 - t, .weight1 = t});
    }
    mesh->setBoneWeights(w);
    // Bound with the rig at the origin, where the mesh itself lies; then moved.
    auto* root = new eng::GameObject("Hips");
    auto* spine = new eng::GameObject("Spine");
    spine->transform()->SetParent(root->transform(), false);
    spine->transform()->setLocalPosition({0, 0.5f, 0});
    // Taken before the root moves and the spine turns: the bind poses record the rest pose, and
    // skinning shows only what differs from it. Taken after those changes, they would cancel both,
    // leaving a straight capsule at the origin.
    mesh->setBindposes({root->transform()->worldToLocalMatrix(), spine->transform()->worldToLocalMatrix()});
    root->transform()->setPosition(at);
    auto* body = new eng::GameObject("Body");
    auto* smr = body->AddComponent<eng::SkinnedMeshRenderer>();
    smr->sharedMesh = mesh;
    smr->bones = {root->transform(), spine->transform()};
    smr->setSharedMaterial(material(eng::ShaderLibrary::kDiffuse, {1, 1, 0, 1}));
    spine->transform()->setLocalEulerAngles({0, 0, 30});
    return body;
}

class GlRenderSceneTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::Engine> engine;
    // Borrowed: the engine owns the module, so this is valid only while the engine lives.
    eng::RenderModule* render = nullptr;

    // On failure the reason is kept in why_ and engine and render stay null, so a test must not go
    // on after false.
    bool start() {
        std::string why;
        auto gl = rendertest::makeGl(kW, kH, why);
        if (!gl) {
            why_ = why;
            return false;
        }
        engine = std::make_unique<eng::Engine>(eng::EngineConfig{.headlessFrameTime = 0.02f});
        render = static_cast<eng::RenderModule*>(engine->AddModule(std::make_unique<eng::RenderModule>(std::move(gl))));
        return true;
    }
    Pixels frame() {
        // TD_RENDER_SHOTS=dir keeps a PNG of every frame a test reads, to look at.
        if (const char* dir = std::getenv("TD_RENDER_SHOTS"))
            render->SaveScreenshot(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                   "-" + std::to_string(shots_++) + ".png");
        Pixels px;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function must return one.
        EXPECT_TRUE(render->backend().readPixels(px.rgba, px.width, px.height));
        return px;
    }
    std::string why_;
    int shots_ = 0;
};

// A macro, not a function: FAIL and GTEST_SKIP return from the function they stand in, which has
// to be the test body itself.
#define START_OR_SKIP()                                                  \
    if (!start()) {                                                      \
        if (rendertest::glRequired()) FAIL() << "no GL: " << why_;       \
        GTEST_SKIP() << why_;                                            \
    }

TEST_F(GlRenderSceneTest, SmallSceneWithTwoCamerasDrawsWhereThingsAre) {
    START_OR_SKIP();
    eng::RenderSettings::setAmbientLight({0.3f, 0.3f, 0.3f, 1});
    auto* sun = new eng::GameObject("Sun");
    sun->AddComponent<eng::Light>();
    sun->transform()->setEulerAngles({0, 0, 0});  // shining along +z, onto the faces the camera sees

    auto* main = rendertest::camera("Main", {0, 0, -6});
    main->backgroundColor = kClear;
    auto* boxObj = rendertest::box("Box", {-1.5f, 0, 0});
    boxObj->GetComponent<eng::MeshRenderer>()->setSharedMaterial(material(eng::ShaderLibrary::kDiffuse, {1, 0, 0, 1}));
    skinnedCapsule({1.5f, 0, 0});
    auto* sparks = new eng::GameObject("Sparks");
    sparks->transform()->setPosition({0, 2.0f, 0});
    auto* ps = sparks->AddComponent<eng::ParticleSystem>();
    ps->startSpeed = 0.5f;
    ps->startSize = 0.4f;
    ps->emissionRate = 200;
    ps->shapeRadius = 0.3f;
    ps->setSharedMaterial(material(eng::ShaderLibrary::kParticlesAdditive, {1, 1, 1, 1}));

    // A second camera in the upper-right corner, from far off, with its own colour.
    auto* inset = rendertest::camera("Inset", {0, 0, -60});
    // It runs from 0.75 to 1.25 of the screen on both axes, so what shows is x from 240 to 319 and
    // y from 135 to 179.
    inset->rect = {0.75f, 0.75f, 0.5f, 0.5f};  // half of it lies off-screen
    inset->depth = 1;
    inset->backgroundColor = kInset;
    inset->cullingMask = 0;  // draws nothing: only its clear colour shows
    engine->Step(10);

    Pixels px = frame();
    ASSERT_EQ(px.width, kW);
    // Projects through the main camera, so the samples follow the objects if the camera or the
    // image size changes.
    auto at = [&](const eng::Vector3& world) {
        eng::Vector3 s = main->WorldToScreenPoint(world);
        return px.at(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    auto box = at({-1.5f, 0, -0.5f});
    EXPECT_GT(box[0], 200) << "lit red box";
    EXPECT_LT(box[1], 30);
    EXPECT_LT(box[2], 30);
    // At y = -0.4 the spine's weight is only 0.1, so the bend hardly moves this spot.
    auto capsule = at({1.5f, -0.4f, -0.5f});
    EXPECT_GT(capsule[0], 200) << "yellow capsule's lower half";
    EXPECT_GT(capsule[1], 200);
    auto particles = at({0, 2.5f, 0});
    // The clear colour alone sums to about 230 (26 + 51 + 153), well short of 360, so passing
    // needs added light.
    EXPECT_GT(particles[0] + particles[1] + particles[2], 3 * 120) << "additive particles brighten the background";

    auto empty = px.at(kW / 2, 5);  // bottom middle: nothing there
    // The half rounds to nearest: 0.1 * 255 is 25.5, which reads back as 26 where plain truncation
    // would give 25.
    EXPECT_EQ(empty[0], static_cast<int>(kClear.r * 255 + 0.5f));
    EXPECT_EQ(empty[1], static_cast<int>(kClear.g * 255 + 0.5f));
    EXPECT_EQ(empty[2], static_cast<int>(kClear.b * 255 + 0.5f));
    auto corner = px.at(kW - 5, kH - 5);
    EXPECT_EQ(corner[1], static_cast<int>(kInset.g * 255 + 0.5f)) << "the inset camera's viewport";
    EXPECT_EQ(corner[2], 0);
    // Row 130, five below the inset's lower edge at 135.
    auto belowInset = px.at(kW - 5, kH * 3 / 4 - 5);
    EXPECT_EQ(belowInset[2], static_cast<int>(kClear.b * 255 + 0.5f)) << "the inset stops at its rectangle";
}

TEST_F(GlRenderSceneTest, BlurSoftensEdgesAndSpritesDrawOnTop) {
    START_OR_SKIP();
    auto* main = rendertest::camera("Main", {0, 0, -3});
    main->backgroundColor = {0, 0, 0, 1};
    auto* boxObj = rendertest::box("Box", {0, 0, 0});
    boxObj->GetComponent<eng::MeshRenderer>()->setSharedMaterial(material(eng::ShaderLibrary::kUnlitColor, {1, 1, 1, 1}));
    engine->Step(1);
    Pixels sharp = frame();
    // The box's left edge: find the first lit pixel on the middle row.
    int edge = 0;
    while (edge < kW && sharp.at(edge, kH / 2)[0] < 128) ++edge;
    // Also stops the test when no lit pixel was found, since edge would then be kW and the reads
    // around it out of range.
    ASSERT_LT(edge, kW / 2);
    // Fully black before the blur, so any brightness found here later comes from the effect;
    // nothing moves in between, so edge stays valid.
    EXPECT_EQ(sharp.at(edge - 3, kH / 2)[0], 0);

    auto* blur = main->gameObject()->AddComponent<eng::BlurEffect>();
    blur->iterations = 4;
    blur->blurSpread = 1.0f;
    engine->Step(1);
    Pixels soft = frame();
    EXPECT_GT(soft.at(edge - 3, kH / 2)[0], 10) << "light bleeds past the edge";
    EXPECT_LT(soft.at(edge + 1, kH / 2)[0], 250);

    auto tex = std::make_shared<eng::Texture2D>(1, 1);
    tex->setPixel(0, 0, {0, 0, 1, 1});
    tex->apply();
    // Queued now and drawn by the next step. Pixel (20, 20) lies inside the sprite, and pure blue
    // there shows that the blur did not touch it.
    render->sprites().Draw(tex, {10, 10, 20, 20});
    engine->Step(1);
    Pixels withSprite = frame();
    EXPECT_EQ(withSprite.at(20, 20)[2], 255);
    EXPECT_EQ(withSprite.at(20, 20)[0], 0);
    engine->Step(1);
    EXPECT_EQ(frame().at(20, 20)[2], 0) << "the batch is emptied every frame";
}

TEST_F(GlRenderSceneTest, ScreenshotAfterNFramesIsAPngOfTheFrame) {
    START_OR_SKIP();
    auto* main = rendertest::camera("Main", {0, 0, -3});
    main->backgroundColor = {1, 0, 0, 1};
    auto file = std::filesystem::temp_directory_path() / "render-shot-test.png";
    // A file left by an earlier run would make the existence checks below meaningless.
    std::filesystem::remove(file);
    // The 2 counts frames to let pass first: two steps write nothing, and the third writes the
    // file.
    render->RequestScreenshot(file.string(), 2);
    engine->Step(2);
    EXPECT_FALSE(std::filesystem::exists(file));
    engine->Step(1);
    ASSERT_TRUE(std::filesystem::exists(file));
    auto shot = eng::Texture2D::loadFile(file);
    EXPECT_EQ(shot->width(), kW);
    EXPECT_EQ(toColor32(shot->getPixel(3, 3)), (eng::Color32{255, 0, 0, 255}));
    std::filesystem::remove(file);
}

}  // namespace
