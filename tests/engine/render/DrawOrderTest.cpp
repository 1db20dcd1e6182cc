// The order draw items reach the backend in: near opaque items by depth whatever
// their material, far ones grouped by shader and material within a depth band,
// blended ones last and back to front.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawOrder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ShaderLibrary.h"

namespace {

using namespace eng;

TEST(DrawOrderTest, DepthBandsBeginWhereStrictOrderEnds) {
    const struct {
        float depth;
        int band;
    } cases[] = {{-3, -1},
                 {0, -1},
                 {15.9f, -1},
                 {16, 0},
                 {19, 0},
                 {19.1f, 1},
                 {31.9f, 3},
                 {32, 4},
                 {128, 12},
                 {std::numeric_limits<float>::quiet_NaN(), -1},
                 {std::numeric_limits<float>::infinity(), -1}};
    for (const auto& c : cases) EXPECT_EQ(DepthBand(c.depth), c.band) << c.depth;
}

TEST(DrawOrderTest, NearByDepthFarByShaderAndMaterialBlendedLast) {
    auto mesh = MeshPrimitives::box();
    // Two materials of one shader, one of another, and a blended one.
    Material a(Shader::find(ShaderLibrary::kDiffuse)), b(Shader::find(ShaderLibrary::kDiffuse));
    Material unlit(Shader::find(ShaderLibrary::kUnlitColor));
    Material glass(Shader::find(ShaderLibrary::kTransparentDiffuse));
    a.setName("a"), b.setName("b"), unlit.setName("unlit"), glass.setName("glass");
    struct In {
        const char* name;
        const Material* m;
        float depth;
    };
    const std::vector<In> in = {
        {"glass near", &glass, 5}, {"far b 1", &b, 120},      {"near b", &b, 7.5f},       {"far a", &a, 125},
        {"glass far", &glass, 90}, {"near unlit", &unlit, 3}, {"far unlit", &unlit, 110}, {"far b 2", &b, 118},
        {"near a", &a, 7},         {"farther a", &a, 300},    {"mid a", &a, 20},          {"mid b", &b, 18},
    };
    std::vector<DrawItem> items;
    for (const auto& i : in) items.push_back({mesh, 0, i.m, glm::mat4(1.0f), i.depth});
    SortDrawItems(items);
    auto nameOf = [&](const DrawItem& d) {
        for (const auto& i : in)
            if (i.m == d.material && i.depth == d.viewDepth) return std::string(i.name);
        return std::string("?");
    };
    std::vector<std::string> order;
    for (const auto& d : items) order.push_back(nameOf(d));
    // Bands: 18 is in band 0 ([16, 19.03)), 20 in band 1; 110 to 125 share band 11
    // ([107.6, 128)); 300 is in band 16.
    const std::vector<std::string> nearFirst = {"near unlit", "near a", "near b", "mid b", "mid a"};
    for (size_t i = 0; i < nearFirst.size(); ++i) EXPECT_EQ(order[i], nearFirst[i]) << i;
    // The band from 107.6 to 128: one shader's materials together, each run by
    // depth, the other shader apart; which shader or material comes first is not
    // fixed.
    std::vector<std::string> band(order.begin() + 5, order.begin() + 9);
    auto at = [&](const std::string& n) { return std::find(band.begin(), band.end(), n) - band.begin(); };
    ASSERT_EQ(band.size(), 4u);
    for (const char* n : {"far a", "far b 1", "far b 2", "far unlit"}) EXPECT_LT(at(n), 4) << n;
    EXPECT_EQ(at("far b 1"), at("far b 2") + 1) << "one material's run, by depth";
    EXPECT_TRUE(at("far unlit") == 0 || at("far unlit") == 3) << "the diffuse materials stay together";
    EXPECT_EQ(order[9], "farther a");
    EXPECT_EQ(order[10], "glass far");
    EXPECT_EQ(order[11], "glass near");
}

}  // namespace
