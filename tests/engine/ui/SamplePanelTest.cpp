/*
 * Runs the sample page and its scene in a headless engine, and checks atlases without one. The
 * page is instantiated from its template, clicked through UiDriver, then turned into a draw list
 * and rasterized into an image in memory, where single pixels are checked. The atlas tests compare
 * the committed sheet with its source pictures, feed the parser malformed descriptions, and pack
 * generated pictures whose JSON goes back through the same parser.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/ui/AtlasPacker.h"
#include "engine/ui/DrawListRasterizer.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

using namespace eng;
using namespace eng::ui;

namespace {

class SamplePanelTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.headlessFrameTime = 0.02f}};
};

// The committed sample page: loads from its template, takes clicks by name and
// draws what it should where it should. TD_UI_PREVIEW=<file.png> saves the picture.
TEST_F(SamplePanelTest, LoadsClicksAndDraws) {
    auto t = Resources::Load<Template>("UI/SamplePanel");
    ASSERT_TRUE(t);
    GameObject* root = Instantiate(*t);
    ASSERT_TRUE(root);
    engine.Step(2);
    int plays = 0;
    GameObject* play = GameObject::Find("Play");
    ASSERT_TRUE(play);
    // The counter is captured by reference, so it must outlive the clicks. It is checked with no
    // step in between: Click delivers the event before it returns.
    play->GetComponent<UIButton>()->onClick.Add([&] { ++plays; });
    EXPECT_TRUE(UiDriver::Click("Play"));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(UiDriver::LabelText("Title"), "Sample Panel");
    EXPECT_TRUE(UiDriver::Click("Quit"));
    EXPECT_FALSE(UiDriver::Click("Body"));  // a label without a collider takes no clicks
    engine.Step(20);                        // button feedback settles

    DrawList list;
    UiSystem::Ensure().BuildDrawList(list);
    Image shot(1280, 720);
    DrawListRasterizer::Draw(list, shot, {0.1f, 0.1f, 0.12f, 1});
    if (const char* out = std::getenv("TD_UI_PREVIEW")) shot.SavePng(out);
    // A pixel is packed as 0xRRGGBBAA with row 0 at the top, so the shift drops alpha and y 20
    // reads row 699.
    auto rgb = [&](int x, int y) { return shot.pixel(x, 719 - y) >> 8; };  // y up from the bottom
    auto r = [&](int x, int y) { return int(rgb(x, y) >> 16); };
    auto b = [&](int x, int y) { return int(rgb(x, y) & 0xFF); };
    // Channels are cut down to whole bytes: 0.1 of 255 is 25.5, kept as 25 (0x19), and 0.12 is
    // 30.6, kept as 30 (0x1E).
    EXPECT_EQ(rgb(20, 20), 0x19191Eu);                      // outside the panel: the clear colour
    // Points are offsets from the screen centre (640, 360); this one is (700, 300).
    EXPECT_GT(b(640 + 60, 360 - 60), r(640 + 60, 360 - 60));  // the panel's blue inside
    EXPECT_GT(r(640 - 130 - 90, 360 - 130), 200);             // the orange button, beside its text
    EXPECT_GT(b(640 + 130 + 90, 360 - 130), 200);             // the blue one
    // The title's letters are drawn: some bright pixels on its line.
    int bright = 0;
    // Scans 360 pixels of one row, y 520; asking for just over 20 bright ones keeps the check free
    // of exact letter shapes.
    for (int x = 460; x < 820; ++x)
        if (r(x, 360 + 160) > 200) ++bright;
    EXPECT_GT(bright, 20);
}

TEST_F(SamplePanelTest, SceneOfTheSamplePageLoads) {
    engine.LoadScene("UiSample");
    engine.Step(2);
    EXPECT_TRUE(UiDriver::Click("Play")) << UiDriver::lastError();
}

TEST(AtlasTest, PackedAtlasMatchesItsSourcesAndBadFilesAreNamed) {
    auto atlas = Resources::Load<UIAtlas>("UI/Sample");
    ASSERT_TRUE(atlas);
    auto sources = AtlasPacker::ReadFolder(Paths::assetRoot() / "ui-src" / "Sample");
    // With distinct source names, equal counts and the lookup of each source by name below show
    // that the sheet has no missing and no leftover sprites.
    ASSERT_EQ(atlas->sprites().size(), sources.size());
    ASSERT_TRUE(atlas->image());
    for (auto& in : sources) {
        const SpriteData* s = atlas->GetSprite(in.name);
        ASSERT_TRUE(s) << in.name;
        EXPECT_EQ(s->width, in.image->width());
        EXPECT_EQ(s->borderLeft, in.border[0]);
        // The committed sheet holds the picture at its rectangle.
        EXPECT_EQ(atlas->image()->pixel(s->x + s->width / 2, s->y + s->height / 2),
                  in.image->pixel(in.image->width() / 2, in.image->height() / 2))
            << in.name;
    }
    const std::filesystem::path f = "x.atlas.json";
    // Returns the parser's message, or "no error", which contains none of the texts searched for
    // below, so input that is wrongly accepted fails its check too.
    auto bad = [&](const char* text) {
        try {
            UIAtlas::Parse(Json::parse(text), f);
        } catch (const DataError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(bad(R"({"image":"a.png","sprites":[{"name":"b","x":0,"y":0,"w":4}]})").find("missing key \"h\""), std::string::npos);
    EXPECT_NE(bad(R"({"image":"a.png","sprites":[{"name":"b","x":0,"y":0,"w":4,"h":4,"size":1}]})").find("unknown key \"size\""),
              std::string::npos);
    EXPECT_NE(bad(R"({"image":"a.png","sprites":[{"name":"b","x":-1,"y":0,"w":4,"h":4}]})").find("\"x\""), std::string::npos);
    // The sprite starts at 6 and is 4 wide, so it ends at 10, past the sheet's width of 8.
    EXPECT_NE(bad(R"({"image":"a.png","width":8,"height":8,"sprites":[{"name":"b","x":6,"y":0,"w":4,"h":4}]})").find("outside"),
              std::string::npos);
    // The two borders of 3 add up to 6 in a sprite 4 wide.
    EXPECT_NE(bad(R"({"image":"a.png","sprites":[{"name":"b","x":0,"y":0,"w":4,"h":4,"border":[3,0,3,0]}]})").find("wider"),
              std::string::npos);
}

TEST(AtlasTest, PackerPlacesEveryPictureWithoutOverlap) {
    std::vector<AtlasPacker::Input> in;
    // Sizes run from 10x20 to 43x9, so that the packer meets both tall and wide pictures.
    for (int i = 0; i < 12; ++i) {
        auto img = std::make_shared<Image>(10 + i * 3, 20 - i);
        auto& p = img->mutablePixels();
        // Red is the picture's own mark: 0, 20, up to 220, which stays distinct and fits a byte.
        for (size_t k = 0; k < p.size(); k += 4) p[k] = uint8_t(i * 20), p[k + 3] = 255;
        in.push_back({"s" + std::to_string(i), img});
    }
    auto r = AtlasPacker::Pack(in, "t.png");
    auto atlas = UIAtlas::Parse(r.json, "t.atlas.json");
    ASSERT_EQ(atlas->sprites().size(), 12u);
    std::vector<const SpriteData*> all;
    // These point into the atlas's own sprites, so the atlas must stay alive while they are used.
    for (auto& [n, s] : atlas->sprites()) all.push_back(&s);
    for (size_t a = 0; a < all.size(); ++a) {
        for (size_t b = a + 1; b < all.size(); ++b) {
            // Two rectangles are apart when one ends at or before the other's start on either
            // axis; touching edges are allowed.
            bool apart = all[a]->x + all[a]->width <= all[b]->x || all[b]->x + all[b]->width <= all[a]->x ||
                         all[a]->y + all[a]->height <= all[b]->y || all[b]->y + all[b]->height <= all[a]->y;
            EXPECT_TRUE(apart) << all[a]->name << " " << all[b]->name;
        }
        // The name gives back the index and so the expected red: "s7" must show 140 at its
        // top-left pixel.
        int i = std::stoi(all[a]->name.substr(1));
        EXPECT_EQ(r.image->pixel(all[a]->x, all[a]->y) >> 24, uint32_t(i * 20));
    }
    // Picture 0 alone is 20 high, more than the 16 given here.
    EXPECT_THROW(AtlasPacker::Pack(in, "t.png", 16), DataError);
}

}  // namespace
