// What the level look adds to drawing, read back from GL: the sky behind a camera,
// fog by distance, and surfaces textured in world units with rims at their edges.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RimJoints.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GlTestSupport.h"

namespace {

using rendertest::Pixels;

constexpr int kW = 320, kH = 180;

bool near(const std::array<int, 4>& px, eng::Color c, int tolerance = 3) {
    return std::abs(px[0] - static_cast<int>(c.r * 255 + 0.5f)) <= tolerance &&
           std::abs(px[1] - static_cast<int>(c.g * 255 + 0.5f)) <= tolerance &&
           std::abs(px[2] - static_cast<int>(c.b * 255 + 0.5f)) <= tolerance;
}

// A camera at `z` on the axis looking along +z, level.
eng::CameraPass passFrom(float z) {
    eng::CameraPass pass;
    pass.width = kW;
    pass.height = kH;
    pass.background = {1, 0, 1, 1};
    pass.view = eng::RenderMath::viewMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, z)));
    pass.projection = eng::RenderMath::perspective(60, static_cast<float>(kW) / kH, 0.3f, 500);
    return pass;
}

Pixels draw(eng::GlBackend& gl, const eng::CameraPass& pass) {
    gl.beginFrame();
    gl.drawCamera(pass);
    gl.endFrame();
    Pixels px;
    EXPECT_TRUE(gl.readPixels(px.rgba, px.width, px.height));
    return px;
}

// The horizon colour at the level line, the ground colour well below it and nearly
// the zenith colour at the top.
TEST(GlAtmosphereTest, TheSkyShadesByTheHeightOfTheView) {
    RENDERTEST_GL_OR_SKIP(gl, kW, kH);
    eng::CameraPass pass = passFrom(0);
    pass.sky = {.enabled = true, .zenith = {0, 0, 1, 1}, .horizon = {1, 1, 1, 1}, .ground = {0, 0.5f, 0, 1}};
    Pixels px = draw(*gl, pass);
    // The row just under the level line: the gradient is steepest just above it.
    EXPECT_TRUE(near(px.at(kW / 2, kH / 2 - 1), {1, 1, 1, 1}, 12)) << "horizon";
    EXPECT_TRUE(near(px.at(kW / 2, 0), {0, 0.5f, 0, 1})) << "ground";
    auto top = px.at(kW / 2, kH - 1);
    EXPECT_LT(top[0], 60) << "toward the zenith";
    EXPECT_GT(top[2], 240);
    // Turned up, the horizon moves down the screen: the centre is sky now.
    pass.view = eng::RenderMath::viewMatrix(glm::rotate(glm::mat4(1.0f), glm::radians(-40.0f), glm::vec3(1, 0, 0)));
    px = draw(*gl, pass);
    EXPECT_LT(px.at(kW / 2, kH / 2)[0], 90) << "looking up";
}

// Nearer than the fog's start a surface keeps its colour; beyond its end it is the
// fog's colour; between, a mix. A pass without fog leaves the far one alone.
TEST(GlAtmosphereTest, FogTakesFarSurfacesToItsColour) {
    RENDERTEST_GL_OR_SKIP(gl, kW, kH);
    auto box = eng::MeshPrimitives::box();
    eng::Material red(eng::Shader::find(eng::ShaderLibrary::kUnlitColor));
    red.setColor({1, 0, 0, 1});
    struct Case {
        float distance;  // to the box's front face
        bool fog;
        eng::Color expected;
    };
    const Case cases[] = {
        {5, true, {1, 0, 0, 1}},
        {80, true, {0, 0, 1, 1}},
        {30, true, {0.5f, 0, 0.5f, 1}},
        {80, false, {1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.fog ? " fogged" : " clear"));
        eng::CameraPass pass = passFrom(0);
        pass.fog = {.enabled = c.fog, .color = {0, 0, 1, 1}, .start = 10, .end = 50};
        // Big enough to cover the centre at any of the distances.
        const float size = c.distance;
        pass.items.push_back(
            {box, 0, &red,
             glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, c.distance + size / 2)), glm::vec3(size))});
        Pixels px = draw(*gl, pass);
        EXPECT_TRUE(near(px.at(kW / 2, kH / 2), c.expected, 4))
            << px.at(kW / 2, kH / 2)[0] << " " << px.at(kW / 2, kH / 2)[1] << " " << px.at(kW / 2, kH / 2)[2];
    }
}

// A checker of half-unit squares on boxes of two widths: the surface shader lays as
// many squares as the box has half units, where the mesh's own coordinates stretch
// two over any width; its rim colours the first pixels of the face.
TEST(GlAtmosphereTest, SurfacesKeepOneTexelDensityAndShowTheirRims) {
    RENDERTEST_GL_OR_SKIP(gl, kW, kH);
    auto checker = std::make_shared<eng::Texture2D>(2, 2, eng::TextureFormat::RGBA32, false);
    checker->setFilterMode(eng::FilterMode::Point);
    checker->setPixel(0, 0, {0, 0, 0, 1});
    checker->setPixel(1, 1, {0, 0, 0, 1});
    checker->setPixel(1, 0, {1, 1, 1, 1});
    checker->setPixel(0, 1, {1, 1, 1, 1});
    checker->apply();
    auto box = eng::MeshPrimitives::box();
    auto squaresAcross = [&](const char* shader, float width, float rim) {
        eng::Material m(eng::Shader::find(shader));
        m.setMainTexture(checker);
        if (rim > 0) {
            m.setFloat("_EdgeWidth", rim);
            m.setColor("_EdgeColor", {0, 1, 0, 1});
        }
        eng::CameraPass pass = passFrom(-4);
        pass.background = {1, 0, 0, 1};
        pass.items.push_back({box, 0, &m, glm::scale(glm::mat4(1.0f), glm::vec3(width, 1, 1))});
        Pixels px = draw(*gl, pass);
        // Along the middle row: runs of black and white inside the box (pixels that
        // mix two colours are passed over), and whether the box begins with the rim.
        int runs = 0, last = -1;
        bool seen = false, rimFirst = false;
        for (int x = 0; x < kW; ++x) {
            auto p = px.at(x, kH / 2 + 3);
            const bool background = p[0] > 200 && p[1] < 50 && p[2] < 50;
            const bool green = p[1] > 200 && p[0] < 50 && p[2] < 50;
            const bool black = p[0] < 60 && p[1] < 60 && p[2] < 60;
            const bool white = p[0] > 200 && p[1] > 200 && p[2] > 200;
            if (!background && !seen) {
                seen = true;
                rimFirst = green;
            }
            if (!black && !white) continue;
            if (int light = white ? 1 : 0; light != last) {
                ++runs;
                last = light;
            }
        }
        return std::make_pair(runs, rimFirst);
    };
    EXPECT_EQ(squaresAcross(eng::ShaderLibrary::kSurfaceUnlit, 1, 0).first, 2);
    EXPECT_EQ(squaresAcross(eng::ShaderLibrary::kSurfaceUnlit, 3, 0).first, 6);
    EXPECT_EQ(squaresAcross(eng::ShaderLibrary::kUnlitTexture, 3, 0).first, 2) << "the mesh's coordinates stretch";
    auto [runs, rimFirst] = squaresAcross(eng::ShaderLibrary::kSurfaceUnlit, 3, 0.1f);
    EXPECT_TRUE(rimFirst);
    EXPECT_EQ(runs, 6) << "the rim covers the edge, not a square";
}

}  // namespace

// Two rimmed boxes end to end, the left one's right side marked closed: the rim
// shows at the outer ends and along the long edges, not at the joint.
TEST(GlRenderRimTest, ClosedSidesDrawNoRim) {
    RENDERTEST_GL_OR_SKIP(gl, kW, kH);
    auto box = eng::MeshPrimitives::box();
    eng::Material m(eng::Shader::find(eng::ShaderLibrary::kSurfaceUnlit));
    m.setColor({1, 1, 1, 1});
    m.setFloat("_EdgeWidth", 0.1f);
    m.setColor("_EdgeColor", {0, 1, 0, 1});
    eng::CameraPass pass = passFrom(-4);
    pass.background = {1, 0, 0, 1};
    // Each 1.5 wide: x from -1.5 to 0 and from 0 to 1.5, the joint at the middle.
    eng::DrawItem left{box, 0, &m, glm::scale(glm::translate(glm::mat4(1.0f), {-0.75f, 0, 0}), {1.5f, 1, 1})};
    left.closedSides = eng::kRimMaxX;
    eng::DrawItem right{box, 0, &m, glm::scale(glm::translate(glm::mat4(1.0f), {0.75f, 0, 0}), {1.5f, 1, 1})};
    right.closedSides = eng::kRimMinX;
    pass.items = {left, right};
    Pixels px = draw(*gl, pass);
    const eng::Color white{1, 1, 1, 1}, green{0, 1, 0, 1};
    // 0.5 units of the face are about 45 pixels at 3.5 units from a 60-degree camera
    // 180 pixels tall; the rim is 0.1 wide, about 9 pixels.
    const int cx = kW / 2, cy = kH / 2;
    int leftEdge = cx, rightEdge = cx;
    while (leftEdge > 0 && !near(px.at(leftEdge - 1, cy), {1, 0, 0, 1})) --leftEdge;
    while (rightEdge < kW - 1 && !near(px.at(rightEdge + 1, cy), {1, 0, 0, 1})) ++rightEdge;
    ASSERT_GT(rightEdge - leftEdge, 100) << "both boxes in view";
    for (int dx = -6; dx <= 6; ++dx) EXPECT_TRUE(near(px.at(cx + dx, cy), white)) << "no rim at the joint, dx " << dx;
    EXPECT_TRUE(near(px.at(leftEdge + 1, cy), green)) << "rim at the left end";
    EXPECT_TRUE(near(px.at(rightEdge - 1, cy), green)) << "rim at the right end";
    int top = cy;
    while (top < kH - 1 && !near(px.at(cx, top + 1), {1, 0, 0, 1})) ++top;
    EXPECT_TRUE(near(px.at(cx, top - 1), green)) << "the long edges keep their rim across the joint";

    // Nothing closed: the joint shows as two rims.
    pass.items[0].closedSides = pass.items[1].closedSides = 0;
    px = draw(*gl, pass);
    EXPECT_TRUE(near(px.at(cx - 2, cy), green));
    EXPECT_TRUE(near(px.at(cx + 2, cy), green));
}
