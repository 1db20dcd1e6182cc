#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderMath.h"
#include "engine/render/ShaderLibrary.h"
#include "tests/engine/render/GlTestSupport.h"

namespace {

using rendertest::Pixels;

// The box's front face, unlit red on a blue background, from a camera in the
// engine's space: the backend keeps the engine's handedness and winding.
TEST(GlRenderBackendTest, DrawsAMeshWhereTheCameraLooks) {
    RENDERTEST_GL_OR_SKIP(gl, 160, 90);
    auto box = eng::MeshPrimitives::box();
    eng::Material red(eng::Shader::find(eng::ShaderLibrary::kUnlitColor));
    red.setColor(eng::Color{1, 0, 0, 1});
    eng::CameraPass pass;
    pass.width = 160;
    pass.height = 90;
    pass.background = {0, 0, 1, 1};
    glm::mat4 camera = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3));
    pass.view = eng::RenderMath::viewMatrix(camera);
    pass.projection = eng::RenderMath::perspective(60, 160.0f / 90.0f, 0.3f, 100);
    // Off to the right (+x) so a mirrored image would show.
    pass.items.push_back({box, 0, &red, glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 0, 0))});

    gl->beginFrame();
    gl->drawCamera(pass);
    gl->endFrame();
    Pixels px;
    ASSERT_TRUE(gl->readPixels(px.rgba, px.width, px.height));
    EXPECT_EQ(px.at(80 + 30, 45)[0], 255) << "box right of centre";
    EXPECT_EQ(px.at(80 - 40, 45)[2], 255) << "background left of centre";
    EXPECT_EQ(px.at(80 - 40, 45)[0], 0);

    // Turned round, the camera sees the back of nothing: culling keeps the
    // inside faces out, so a camera inside the box sees only the background.
    pass.items[0].model = glm::scale(glm::mat4(1.0f), glm::vec3(10.0f));
    pass.view = eng::RenderMath::viewMatrix(glm::mat4(1.0f));
    gl->beginFrame();
    gl->drawCamera(pass);
    gl->endFrame();
    ASSERT_TRUE(gl->readPixels(px.rgba, px.width, px.height));
    EXPECT_EQ(px.at(80, 45)[2], 255);
}

// State set for one draw must not leak into the next, within a frame or into
// the following one, however the state calls are cut short.
TEST(GlRenderBackendTest, StateOfOneDrawNeverLeaksIntoTheNext) {
    RENDERTEST_GL_OR_SKIP(gl, 160, 90);
    auto box = eng::MeshPrimitives::box();
    eng::Material halfRed(eng::Shader::find(eng::ShaderLibrary::kUnlitColor));
    halfRed.setColor(eng::Color{1, 0, 0, 0.5f});  // opaque shader: alpha is ignored
    eng::Material glass(eng::Shader::find(eng::ShaderLibrary::kUnlitTransparent));
    glass.setColor(eng::Color{0, 1, 0, 0.5f});
    eng::CameraPass pass;
    pass.width = 160;
    pass.height = 90;
    pass.background = {0, 0, 1, 1};
    pass.view = eng::RenderMath::viewMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -4)));
    pass.projection = eng::RenderMath::perspective(60, 160.0f / 90.0f, 0.3f, 100);
    // Blended glass on the left, then an opaque box in the middle.
    pass.items.push_back({box, 0, &glass, glm::translate(glm::mat4(1.0f), {-2.0f, 0, 0})});
    pass.items.push_back({box, 0, &halfRed, glm::mat4(1.0f)});
    eng::SpriteQuad quad;
    quad.x0 = 0, quad.y0 = 0, quad.x1 = 10, quad.y1 = 10;
    quad.color = {1, 1, 1, 0.5f};

    Pixels px;
    for (int frame = 0; frame < 2; ++frame) {
        gl->beginFrame();
        gl->drawCamera(pass);
        gl->drawSprites({quad});
        gl->endFrame();
        ASSERT_TRUE(gl->readPixels(px.rgba, px.width, px.height));
        auto r = px.at(80, 45);
        EXPECT_EQ((std::array<int, 3>{r[0], r[1], r[2]}), (std::array<int, 3>{255, 0, 0}))
            << "frame " << frame << ": no blend after glass";
        auto g = px.at(80 - 40, 45);
        EXPECT_NEAR(g[1], 128, 2) << "frame " << frame << ": glass blends";
        EXPECT_NEAR(g[2], 128, 2);
    }
}

// A mesh whose vertices move each frame (a skinned runner) keeps its indices
// uploaded; new indices still reach the GPU.
TEST(GlRenderBackendTest, MovedVerticesAndNewIndicesBothDraw) {
    RENDERTEST_GL_OR_SKIP(gl, 160, 90);
    auto quad = std::make_shared<eng::Mesh>("quad");
    auto square = [&](float x) {
        quad->setVertices({{x - 0.5f, -0.5f, 0}, {x - 0.5f, 0.5f, 0}, {x + 0.5f, 0.5f, 0}, {x + 0.5f, -0.5f, 0}});
    };
    square(-1.0f);
    quad->setTriangles({0, 1, 2});  // upper-left half only
    eng::Material red(eng::Shader::find(eng::ShaderLibrary::kUnlitColor));
    red.setColor(eng::Color{1, 0, 0, 1});
    eng::CameraPass pass;
    pass.width = 160;
    pass.height = 90;
    pass.background = {0, 0, 1, 1};
    pass.view = eng::RenderMath::viewMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3)));
    pass.projection = eng::RenderMath::perspective(60, 160.0f / 90.0f, 0.3f, 100);
    pass.items.push_back({quad, 0, &red, glm::mat4(1.0f)});
    auto draw = [&] {
        gl->beginFrame();
        gl->drawCamera(pass);
        gl->endFrame();
        Pixels px;
        EXPECT_TRUE(gl->readPixels(px.rgba, px.width, px.height));
        return px;
    };
    // 26 pixels a unit at depth 3: 90 / (2 * 3 * tan 30deg).
    auto sx = [](float x) { return 80 + static_cast<int>(x * 26.0f); };
    auto upperLeft = [&](float x) { return std::array<int, 2>{sx(x - 0.3f), 45 + 8}; };
    auto lowerRight = [&](float x) { return std::array<int, 2>{sx(x + 0.3f), 45 - 8}; };
    Pixels px = draw();
    EXPECT_EQ(px.at(upperLeft(-1)[0], upperLeft(-1)[1])[0], 255);
    EXPECT_EQ(px.at(lowerRight(-1)[0], lowerRight(-1)[1])[0], 0);
    square(1.0f);  // moved, same indices
    px = draw();
    EXPECT_EQ(px.at(upperLeft(-1)[0], upperLeft(-1)[1])[0], 0) << "old place is empty";
    EXPECT_EQ(px.at(upperLeft(1)[0], upperLeft(1)[1])[0], 255);
    quad->setTriangles({0, 2, 3});  // now the lower-right half
    px = draw();
    EXPECT_EQ(px.at(upperLeft(1)[0], upperLeft(1)[1])[0], 0);
    EXPECT_EQ(px.at(lowerRight(1)[0], lowerRight(1)[1])[0], 255);
}

// Repeating a draw costs no state calls beyond the first: the calls a frame
// makes stay the same from one box to twenty.
TEST(GlRenderBackendTest, StateCallsDoNotGrowWithRepeatedDraws) {
    RENDERTEST_GL_OR_SKIP(gl, 64, 64);
    auto box = eng::MeshPrimitives::box();
    eng::Material red(eng::Shader::find(eng::ShaderLibrary::kUnlitColor));
    eng::CameraPass pass;
    pass.width = pass.height = 64;
    pass.view = eng::RenderMath::viewMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -5)));
    pass.projection = eng::RenderMath::perspective(60, 1.0f, 0.3f, 100);
    auto issuedFor = [&](int boxes) {
        pass.items.assign(static_cast<size_t>(boxes), {box, 0, &red, glm::mat4(1.0f)});
        gl->beginFrame();
        gl->drawCamera(pass);
        gl->endFrame();  // uploads done by now
        uint64_t before = gl->stateCounts().issued;
        gl->beginFrame();
        gl->drawCamera(pass);
        gl->endFrame();
        return gl->stateCounts().issued - before;
    };
    uint64_t one = issuedFor(1);
    EXPECT_GT(one, 0u);
    EXPECT_EQ(issuedFor(20), one);
}

}  // namespace
