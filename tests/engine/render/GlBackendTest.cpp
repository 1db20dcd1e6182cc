#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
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

}  // namespace
