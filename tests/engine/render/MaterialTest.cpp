/*
 * Checks a material's named parameters and its link to a shader. Values set by name must survive a
 * copy without tying the two materials together, and the shader decides the render queue unless
 * something else has set it.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"

namespace {

using eng::Material;

TEST(MaterialTest, ParametersByNameDefaultsAndCopies) {
    Material m(eng::Shader::find(eng::ShaderLibrary::kUnlitColor));
    EXPECT_EQ(m.color(), eng::Colors::white);
    // A parameter nobody has set reads as zero instead of failing.
    EXPECT_EQ(m.getFloat("_Glossiness"), 0.0f);
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(1.0f));
    m.setColor(eng::Color(1, 0, 0, 0.5f));
    m.setVector("left_brow", {1, 2, 3, 0});
    auto tex = std::make_shared<eng::Texture2D>(2, 2);
    m.setMainTexture(tex);
    m.setMainTextureOffset({0.5f, 0.25f});

    // Copied after all the setters have run, so the checks below can tell values that were
    // duplicated from the texture pointer, which both materials hold.
    Material copy = m;
    copy.setColor(eng::Color(0, 1, 0, 1));
    EXPECT_EQ(m.color(), eng::Color(1, 0, 0, 0.5f));  // the original keeps its own
    EXPECT_EQ(copy.getVector("left_brow"), glm::vec4(1, 2, 3, 0));
    EXPECT_EQ(copy.mainTexture(), tex);  // textures are shared
    EXPECT_EQ(copy.mainTextureOffset(), glm::vec2(0.5f, 0.25f));
    EXPECT_TRUE(copy.hasProperty("left_brow"));
    EXPECT_FALSE(copy.hasProperty("right_brow"));
}

TEST(MaterialTest, ShadersByNameAndQueues) {
    for (const char* name : {eng::ShaderLibrary::kUnlitColor, eng::ShaderLibrary::kUnlitTexture, eng::ShaderLibrary::kDiffuse,
                             eng::ShaderLibrary::kTransparentDiffuse, eng::ShaderLibrary::kParticlesAdditive})
        EXPECT_NE(eng::Shader::find(name), nullptr) << name;
    // A default-constructed material already has the diffuse shader, which puts it in queue 2000.
    Material m;
    EXPECT_EQ(m.shader()->name(), eng::ShaderLibrary::kDiffuse);
    EXPECT_EQ(m.renderQueue(), 2000);
    // The capture has to exist before the failing call, or its message would be missed. A name
    // that is not found returns false and leaves the old shader in place.
    eng::LogCapture log;
    EXPECT_FALSE(m.setShader(std::string("No/Such")));
    EXPECT_TRUE(log.contains("No/Such"));
    EXPECT_EQ(m.shader()->name(), eng::ShaderLibrary::kDiffuse);
    EXPECT_TRUE(m.setShader(std::string(eng::ShaderLibrary::kParticlesAdditive)));
    // The queue follows the new shader, from 2000 to 3000, with no call that sets it.
    EXPECT_EQ(m.renderQueue(), 3000);
}

}  // namespace
