#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderBridge.h"
#include "tests/support/Roots.h"

namespace {

using eng::ui::DrawList;
using eng::ui::DrawVertex;

// The quads the bridge hands the render module's 2D layer for a draw list.
class RenderBridgeTest : public ::testing::Test {
protected:
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    eng::RenderModule* render = nullptr;
    eng::ui::UiRenderBridge bridge;

    void SetUp() override {
        render = static_cast<eng::RenderModule*>(engine.AddModule(eng::RenderModule::Create({.headless = true})));
    }

    // A 10x10 quad at x, textured with u0..u1 across the whole height.
    static void Quad(DrawList& list, const eng::ui::Image* image, float x, float u0, float u1, float alpha = 1,
                     bool text = false) {
        const eng::Color c{1, 1, 1, alpha};
        const DrawVertex q[4] = {
            {{x, 0}, {u0, 1}, c}, {{x, 10}, {u0, 0}, c}, {{x + 10, 10}, {u1, 0}, c}, {{x + 10, 0}, {u1, 1}, c}};
        if (text) {
            list.BeginText(image, {}, {}, "label");
            list.AddGlyph(q);
        } else {
            list.AddQuad(image, {}, q, "sprite");
        }
    }

    const std::vector<eng::SpriteQuad>& Draw(const DrawList& list) {
        render->sprites().Clear();
        bridge.DrawUi(list, 1280, 720);
        return render->sprites().quads();
    }
};

// Opaque only where every texel bilinear sampling reads is opaque: half a texel
// round the rectangle, clamped at the image's edges; text and see-through
// colours never are; quads of no alpha are dropped.
TEST_F(RenderBridgeTest, MarksQuadsOpaqueOnlyWhereEveryTexelTheySampleIs) {
    // Eight columns, all opaque but the fifth (half alpha).
    auto image = std::make_shared<eng::ui::Image>(8, 2);
    auto& px = image->mutablePixels();
    for (size_t i = 0; i < px.size(); i += 4) px[i + 3] = (i / 4) % 8 == 4 ? 128 : 255;

    const struct {
        const char* what;
        float u0, u1, alpha;
        bool text, plain, opaque;
    } cases[] = {
        {"columns 0-1, the left edge clamps", 0.0f, 0.25f, 1, false, false, true},
        {"columns 2-3: their right edge reaches the fifth", 0.25f, 0.5f, 1, false, false, false},
        {"columns 6-7, the right edge clamps", 0.75f, 1.0f, 1, false, false, true},
        {"opaque texels in a see-through colour", 0.0f, 0.25f, 0.5f, false, false, false},
        {"glyphs", 0.0f, 0.25f, 1, true, false, false},
        {"plain colour", 0, 1, 1, false, true, true},
    };
    for (const auto& c : cases) {
        DrawList list;
        Quad(list, c.plain ? nullptr : image.get(), 0, c.u0, c.u1, c.alpha, c.text);
        const auto& quads = Draw(list);
        ASSERT_EQ(quads.size(), 1u) << c.what;
        EXPECT_EQ(quads[0].opaque, c.opaque) << c.what;
        EXPECT_EQ(quads[0].texture == nullptr, c.plain) << c.what;
    }

    DrawList list;
    Quad(list, image.get(), 0, 0, 1, 0);
    Quad(list, image.get(), 20, 0, 1, 1);
    const auto& quads = Draw(list);
    ASSERT_EQ(quads.size(), 1u) << "the invisible quad is left out";
    EXPECT_EQ(quads[0].x0, 20);

    // A new version is looked at afresh.
    for (size_t i = 0; i < px.size(); i += 4) image->mutablePixels()[i + 3] = 255;
    DrawList again;
    Quad(again, image.get(), 0, 0.25f, 0.5f);
    EXPECT_TRUE(Draw(again)[0].opaque);
}

// The texture of a shared image may drop its pixels: they come back from the
// image, and reading them once the image is gone is an error, not old pixels.
TEST_F(RenderBridgeTest, TexturesOfSharedImagesReadTheirPixelsFromTheImage) {
    auto image = std::make_shared<eng::ui::Image>(2, 2);
    auto& px = image->mutablePixels();
    px[0] = 255, px[3] = 255;  // top-left red, the rest clear
    DrawList list;
    Quad(list, image.get(), 0, 0, 1);
    auto tex = Draw(list)[0].texture;
    ASSERT_TRUE(tex && tex->pixelsReleasable());
    tex->releasePixels();
    EXPECT_EQ(tex->getPixel(0, 1), eng::Color(1, 0, 0, 1)) << "top row is the texture's last";
    EXPECT_EQ(tex->getPixel(0, 0), eng::Color(0, 0, 0, 0));

    tex->releasePixels();
    image.reset();
    EXPECT_THROW(tex->getPixel(0, 0), std::runtime_error);

    // An image nobody shares keeps its texture's pixels.
    eng::ui::Image local(2, 2);
    DrawList other;
    Quad(other, &local, 0, 0, 1);
    EXPECT_FALSE(Draw(other)[0].texture->pixelsReleasable());
}

// A coverage image (a font bake) goes up as a one-channel texture that reads as
// white with the coverage for alpha, rows flipped like a picture's; its texture
// drops and regains its pixels like any other; pictures stay RGBA.
TEST_F(RenderBridgeTest, CoverageImagesBecomeWhiteTexturesWithTheirCoverageAsAlpha) {
    auto sheet = std::make_shared<eng::ui::Image>(2, 2, eng::ui::ImageFormat::Alpha);
    ASSERT_EQ(sheet->pixels().size(), 4u) << "one byte a pixel";
    sheet->mutablePixels() = {200, 0, 0, 255};  // top row 200, 0; bottom row 0, 255
    EXPECT_EQ(sheet->pixel(0, 0), 0xFFFFFFC8u);
    EXPECT_EQ(sheet->pixel(3, 0), 0u) << "outside";

    DrawList list;
    Quad(list, sheet.get(), 0, 0, 1, 1, true);
    auto tex = Draw(list)[0].texture;
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->format(), eng::TextureFormat::Alpha8);
    tex->releasePixels();
    const std::vector<eng::Color32> expected = {{255, 255, 255, 0},
                                                {255, 255, 255, 255},  // bottom row first
                                                {255, 255, 255, 200},
                                                {255, 255, 255, 0}};
    const auto got = tex->getPixels32();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].r, expected[i].r) << i;
        EXPECT_EQ(got[i].a, expected[i].a) << i;
    }

    // A coverage quad is opaque only where its coverage is full.
    DrawList full;
    Quad(full, sheet.get(), 0, 0.75f, 1.0f);
    EXPECT_FALSE(Draw(full)[0].opaque) << "the right column holds a clear texel";

    eng::ui::Image picture(2, 2);
    picture.mutablePixels().assign(16, 255);
    DrawList other;
    Quad(other, &picture, 0, 0, 1);
    auto pictureTex = Draw(other)[0].texture;
    ASSERT_TRUE(pictureTex);
    EXPECT_EQ(pictureTex->format(), eng::TextureFormat::RGBA32);
}

// A picture read from a file keeps no pixels of its own once its texture is made:
// opacity is still known for every texel rectangle, the texture reads the file
// again (and the picture gives them up again), a changed picture keeps its pixels,
// and a file that changed size is an error naming it, not other pixels.
TEST_F(RenderBridgeTest, APictureFromAFileDropsItsPixelsOnceItsTextureIsMade) {
    namespace fs = std::filesystem;
    const fs::path dir = td::test::scratchDir("td-bridge-png");
    fs::create_directories(dir);
    const fs::path file = dir / "sheet.png";
    {
        eng::ui::Image src(4, 1);  // opaque red, opaque green, half-clear blue, opaque white
        src.mutablePixels() = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 255, 255, 255, 255};
        ASSERT_TRUE(src.SavePng(file));
    }
    auto image = eng::ui::Image::LoadPng(file);
    ASSERT_TRUE(image->pixelsReleasable());

    DrawList list;
    Quad(list, image.get(), 0, 0, 0.25f);      // red, its right tap on the green
    Quad(list, image.get(), 20, 0.25f, 0.5f);  // green, its right tap on the blue
    const auto& quads = Draw(list);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FALSE(image->pixelsResident());
    EXPECT_TRUE(quads[0].opaque);
    EXPECT_FALSE(quads[1].opaque);
    DrawList later;                          // a rectangle not asked about before
    Quad(later, image.get(), 0, 0, 0.125f);  // red alone
    EXPECT_TRUE(Draw(later)[0].opaque);
    EXPECT_FALSE(image->pixelsResident()) << "opacity comes from the bridge's own record";

    auto tex = quads[0].texture;
    tex->releasePixels();
    EXPECT_EQ(tex->getPixels32()[2], (eng::Color32{0, 0, 255, 128}));
    EXPECT_FALSE(image->pixelsResident());
    EXPECT_EQ(image->pixel(1, 0), 0x00FF00FFu) << "the picture reads its file again";

    image->releasePixels();
    {
        eng::ui::Image other(2, 2);
        ASSERT_TRUE(other.SavePng(file));
    }
    try {
        image->pixel(0, 0);
        ADD_FAILURE() << "read pixels of another picture";
    } catch (const eng::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("sheet.png"), std::string::npos) << e.what();
    }

    auto changed = eng::ui::Image::LoadPng(file);
    changed->mutablePixels()[3] = 7;
    EXPECT_FALSE(changed->pixelsReleasable()) << "changed pixels are no longer the file's";
    DrawList mine;
    Quad(mine, changed.get(), 0, 0, 1);
    Draw(mine);
    EXPECT_TRUE(changed->pixelsResident());
    fs::remove_all(dir);
}

}  // namespace
