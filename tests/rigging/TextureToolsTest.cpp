/*
 * Checks texture helpers against small pictures whose pixels are known in advance: a text record,
 * block pasting, loading, pasting into a character, scaling and atlas packing. The base fixture
 * writes a scratch resource folder and points the global asset root at it, so paths such as
 * "Parts/Eye" resolve there. The combiner tests derive from it, build renderers and a combiner,
 * and run one engine step before they read the atlas. Where a call is expected to refuse, the
 * tests often also compare with a state taken beforehand, to show that nothing was half written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "rigging/Texture2DHelper.h"
#include "rigging/TextureCombiner.h"
#include "rigging/TextureManager.h"
#include "rigging/TextureScale.h"
#include "tests/rigging/ForcedTier.h"
#include "tests/support/Roots.h"

namespace {

using TextureInfo = Texture2DHelper::TextureInfo;

// Whole byte values, so that they read back exactly from an 8-bit texture.
eng::Color Shade(int x, int y) {
    // Coordinates up to 15 give byte values, 15 becoming 240. From 16 on a channel passes 1, so
    // the 64 by 64 gradient is compared only at (9, 9), where both are 144.
    return {static_cast<float>(x * 16) / 255.0f, static_cast<float>(y * 16) / 255.0f, 128.0f / 255.0f, 1.0f};
}

// A texture whose every pixel is told apart by its place.
std::shared_ptr<eng::Texture2D> Gradient(int w, int h) {
    auto t = std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGBA32, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, Shade(x, y));
    t->apply();
    return t;
}

// With one colour everywhere, shrinking or sampling between texels gives that same colour, so
// tests can compare exactly after scaling.
std::shared_ptr<eng::Texture2D> Plain(int w, int h, eng::Color c) {
    auto t = std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGBA32, false);
    t->setPixels(std::vector<eng::Color>(static_cast<size_t>(w * h), c));
    return t;
}

// Resources written for the test into a folder of its own.
class TextureToolsTest : public ::testing::Test {
protected:
    // The old root is read before the body replaces it. The engine, being a member, is already
    // built when the files are written.
    TextureToolsTest() : saved_(eng::Paths::assetRoot()) {
        root_ = td::test::scratchDir("td-texture-tools");
        std::filesystem::create_directories(root_ / "Resources" / "Parts");
        Write("Parts/Eye.png", *Plain(2, 2, {0, 1, 0, 1}));
        Write("Parts/Big.png", *Plain(16, 16, {0, 0, 1, 1}));
        // A resource that exists but is no picture, for the case where loading gives null instead
        // of throwing. The temporary stream closes at the end of the statement, so the text is on
        // disk before anything loads it.
        std::ofstream(root_ / "Resources" / "Parts" / "Note.txt") << "not a picture";
        eng::Paths::setAssetRoot(root_);
    }
    // The cache outlives the fixture, so textures loaded from this folder are dropped before the
    // old root returns. The engine member is destroyed only after this body.
    ~TextureToolsTest() override {
        eng::Resources::ClearCache();
        eng::Paths::setAssetRoot(saved_);
        std::filesystem::remove_all(root_);
    }
    // The path is relative to Resources and carries the extension, which the loading calls leave
    // out. Binary mode keeps bytes of the PNG that look like line ends from being translated.
    void Write(const std::string& path, const eng::Texture2D& t) {
        auto png = t.encodeToPng();
        std::ofstream(root_ / "Resources" / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), png.size());
    }
    bool Logged(const std::string& fragment) const {
        for (const auto& l : log.lines())
            if (l.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the fragment
    // twice counts once.
    int CountLogged(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.text.find(fragment) != std::string::npos;
        return n;
    }

    std::filesystem::path saved_, root_;
    eng::Engine engine;
    eng::LogCapture log;
};

// The text is a path and four whole numbers parted by commas. A wrong number of pieces returns
// false, while five pieces with a bad number among them throw.
TEST_F(TextureToolsTest, ARecordReadsBackItsOwnTextAndRefusesOtherTexts) {
    TextureInfo info;
    info.path = "Parts/Eye";
    info.x = 16;
    info.y = 32;
    info.blockWidth = 64;
    info.blockHeight = 64;
    EXPECT_EQ(info.ToString(), "Parts/Eye,16,32,64,64");
    TextureInfo back;
    EXPECT_TRUE(back.FromString(info.ToString()));
    EXPECT_EQ(back.ToString(), info.ToString());

    struct Case {
        const char* text;
        bool throws;
    };
    // The last text still has five pieces, the fifth being empty, so it passes the count and fails
    // as a number.
    for (const Case c : {Case{"a,1,2,3", false}, Case{"a,1,2,3,4,5", false}, Case{"Parts/Eye,left,1,2,3", true},
                         Case{"a,1,x,3,4", true}, Case{"a,1,2,3,", true}}) {
        SCOPED_TRACE(c.text);
        // Starts from a filled record, so that a path or number stored before the failure was
        // noticed would show in the comparison below.
        TextureInfo r = back;
        if (c.throws) {
            EXPECT_THROW(r.FromString(c.text), std::invalid_argument);
        } else {
            // Starts as true, so the check below passes only if the call really returned false.
            bool accepted = true;
            EXPECT_NO_THROW(accepted = r.FromString(c.text));
            EXPECT_FALSE(accepted);
        }
        EXPECT_EQ(r.ToString(), back.ToString()) << "unchanged, no field set";
    }
    // ToString does not escape the comma and gives "Parts/A,B,16,32,64,64", so a path with a comma
    // cannot be read back.
    TextureInfo comma = info;
    comma.path = "Parts/A,B";
    TextureInfo read;
    EXPECT_FALSE(read.FromString(comma.ToString())) << "six pieces";
    EXPECT_EQ(read.path, "");
}

TEST_F(TextureToolsTest, BlocksArePastedWholeOrNotAtAll) {
    auto src = Gradient(8, 8);
    auto dst = Plain(4, 4, {0, 0, 0, 1});
    // After the textures come the destination corner, the source corner and the size. Pixel (5, 6)
    // lands on (1, 1), and the block's far corner (6, 7) on (2, 2).
    Texture2DHelper::replaceTexture2D(*dst, *src, 1, 1, 5, 6, 2, 2);
    EXPECT_EQ(dst->getPixel(1, 1), Shade(5, 6));
    EXPECT_EQ(dst->getPixel(2, 2), Shade(6, 7));
    EXPECT_EQ(dst->getPixel(0, 0), (eng::Color{0, 0, 0, 1}));

    const std::vector<eng::Color> before = dst->getPixels();
    // The first block would reach index 4 where the last is 3, the second index 8 where the last
    // is 7. One pixel of each would fit, so checking bounds only while copying would alter dst and
    // fail the comparison.
    EXPECT_THROW(Texture2DHelper::replaceTexture2D(*dst, *src, 3, 3, 0, 0, 2, 2), std::out_of_range) << "leaves dst";
    EXPECT_THROW(Texture2DHelper::replaceTexture2D(*dst, *src, 0, 0, 7, 7, 2, 2), std::out_of_range) << "leaves src";
    EXPECT_EQ(dst->getPixels(), before);

    // Given a path, the whole 2 by 2 picture is pasted, so its far corner is at (3, 1).
    Texture2DHelper::replaceTexture2D(*dst, "Parts/Eye", 2, 0);
    EXPECT_EQ(dst->getPixel(3, 1), (eng::Color{0, 1, 0, 1}));
    EXPECT_THROW(Texture2DHelper::replaceTexture2D(*dst, "Parts/Missing", 0, 0), std::invalid_argument);
    Texture2DHelper::replaceTexture2D(*dst, Texture2DHelper::TextureInfo{});  // does nothing
}

TEST_F(TextureToolsTest, LoadingCopiesAndTheLowTierHalves) {
    TextureManager& manager = TextureManager::GetInstance();
    auto a = manager.Load("Parts/Big"), b = manager.Load("Parts/Big");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b) << "each load is a new copy";
    // Differing pointers alone would not prove separate pixels, so one copy is written and the
    // other read.
    a->setPixel(0, 0, {1, 0, 0, 1});
    EXPECT_EQ(b->getPixel(0, 0), (eng::Color{0, 0, 1, 1}));
    EXPECT_EQ(manager.Load("Parts/Note"), nullptr) << "not a 2D texture";
    EXPECT_ANY_THROW(manager.Load("Parts/Missing"));

    {
        ForcedTier low(false);
        EXPECT_EQ(TextureManager::StateForTier(), TextureManager::TextureState::Half);
        ForcedTier high(true);
        EXPECT_EQ(TextureManager::StateForTier(), TextureManager::TextureState::Normal);
    }
    struct Case {
        TextureManager::TextureState state;
        int side;
    };
    // The manager is a shared instance, so its state is put back for the tests that run later.
    const TextureManager::TextureState saved = manager.textureState;
    for (const Case c : {Case{TextureManager::TextureState::Normal, 16}, Case{TextureManager::TextureState::Half, 8},
                         Case{TextureManager::TextureState::Quater, 4}}) {
        manager.textureState = c.state;
        auto t = manager.LoadWithState("Parts/Big");
        EXPECT_EQ(t->width(), c.side);
        EXPECT_EQ(t->height(), c.side);
        EXPECT_EQ(t->getPixel(1, 1), (eng::Color{0, 0, 1, 1}));
    }
    manager.textureState = saved;
}

TEST_F(TextureToolsTest, SetPastesIntoTheCharactersTextureOrSaysWhyNot) {
    auto* character = new eng::GameObject("Character");
    // The test keeps its own pointer to this texture, so the pixel checks show that Set writes
    // into the material's texture itself and not into a copy.
    auto skin = Plain(4, 4, {1, 1, 1, 1});
    auto material = std::make_shared<eng::Material>();
    material->setMainTexture(skin);
    character->AddComponent<eng::SkinnedMeshRenderer>()->setSharedMaterial(material);

    TextureInfo eye;
    // The block size of 99 exceeds both textures, yet Set succeeds: the pasted size comes from the
    // picture, which covers (1, 2) to (2, 3).
    ASSERT_TRUE(eye.FromString("Parts/Eye,1,2,99,99"));
    EXPECT_TRUE(TextureManager::GetInstance().Set(character, eye));
    EXPECT_EQ(skin->getPixel(1, 2), (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(skin->getPixel(2, 3), (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(skin->getPixel(0, 0), (eng::Color{1, 1, 1, 1}));

    const std::vector<eng::Color> before = skin->getPixels();
    ASSERT_TRUE(eye.FromString("Parts/Eye,3,3,2,2"));
    // A piece at 3 with side 2 ends past the 4 pixel edge. The helper throws for that, but Set
    // turns it into false and a log line.
    EXPECT_FALSE(TextureManager::GetInstance().Set(character, eye)) << "the piece leaves the texture";
    EXPECT_TRUE(Logged("TextureManager.Set(Character, \"Parts/Eye\")")) << "logged, naming target and path";
    EXPECT_EQ(skin->getPixels(), before);
    // The record still holds the place that does not fit, so false alone would not tell the
    // reasons apart; the log line does.
    EXPECT_FALSE(TextureManager::GetInstance().Set(new eng::GameObject("Plain"), eye));
    EXPECT_TRUE(Logged("no skinned mesh renderer"));
}

class TextureCombinerTest : public TextureToolsTest {
protected:
    // Gives each texture a material of its own, in order, so slot i of the renderer starts with
    // texture i.
    eng::GameObject* Holder(const std::string& name, std::vector<std::shared_ptr<eng::Texture2D>> textures) {
        auto* g = new eng::GameObject(name);
        auto* r = g->AddComponent<eng::MeshRenderer>();
        for (auto& t : textures) {
            auto m = std::make_shared<eng::Material>();
            m->setMainTexture(std::move(t));
            r->sharedMaterials.push_back(m);
        }
        return g;
    }
    // The combiner does its work in the first engine step, so fields set here, right after it is
    // added, are in time.
    TextureCombiner* Combiner(std::vector<eng::GameObject*> objects, int size) {
        auto* c = (new eng::GameObject("Combiner"))->AddComponent<TextureCombiner>();
        c->gameObjects.assign(objects.begin(), objects.end());
        c->textureSize = size;
        return c;
    }
    // Reads the renderer's own materials, where the atlas is put, and not sharedMaterials, whose
    // entries keep their textures.
    static eng::Material* Slot(eng::GameObject* g, size_t i) {
        return g->GetComponent<eng::Renderer>()->materials()[i];
    }
};

TEST_F(TextureCombinerTest, PacksIntoA1024AtlasWithCorrectCoordinates) {
    // Together these cover 98304 of the atlas's 1048576 pixels, so nothing has to shrink. Red is
    // used by both objects to test that it is packed once.
    auto red = Plain(256, 256, {1, 0, 0, 1}), green = Plain(128, 128, {0, 1, 0, 1}),
         blue = Plain(256, 64, {0, 0, 1, 1});
    eng::GameObject* a = Holder("a", {red, green});
    eng::GameObject* b = Holder("b", {blue, red});
    auto shared = a->GetComponent<eng::Renderer>()->sharedMaterials[0];
    TextureCombiner* combiner = Combiner({a, b}, 1024);
    engine.Step(1);

    ASSERT_NE(combiner->combined2Texture, nullptr);
    const eng::Texture2D& atlas = *combiner->combined2Texture;
    EXPECT_EQ(atlas.width(), 1024);
    EXPECT_EQ(atlas.height(), 1024);
    struct Case {
        eng::GameObject* object;
        size_t slot;
        const eng::Texture2D* texture;
        eng::Color color;
    };
    for (const Case& c : {Case{a, 0, red.get(), {1, 0, 0, 1}}, Case{a, 1, green.get(), {0, 1, 0, 1}},
                          Case{b, 0, blue.get(), {0, 0, 1, 1}}, Case{b, 1, red.get(), {1, 0, 0, 1}}}) {
        const eng::Material* m = Slot(c.object, c.slot);
        EXPECT_EQ(m->mainTexture(), combiner->combined2Texture);
        // Scale and offset are fractions of the atlas: a 256 pixel side gives 0.25.
        const glm::vec2 scale = m->mainTextureScale(), offset = m->mainTextureOffset();
        EXPECT_FLOAT_EQ(scale.x * 1024, static_cast<float>(c.texture->width())) << "unshrunk";
        EXPECT_FLOAT_EQ(scale.y * 1024, static_cast<float>(c.texture->height()));
        // The cell's first and last texels hold the texture.
        EXPECT_EQ(atlas.getPixelBilinear(offset.x + 0.5f / 1024, offset.y + 0.5f / 1024), c.color);
        // Half a texel leads to a texel's centre, where bilinear sampling takes nothing from the
        // neighbours. For blue, 64 rows high, this sample lies 63.5 rows into the cell, the centre
        // of its last row.
        EXPECT_EQ(atlas.getPixelBilinear(offset.x + scale.x - 0.5f / 1024, offset.y + scale.y - 0.5f / 1024), c.color);
    }
    EXPECT_EQ(Slot(a, 0)->mainTextureOffset(), Slot(b, 1)->mainTextureOffset()) << "one texture, one place";
    EXPECT_EQ(shared->mainTexture(), red) << "the shared material keeps its texture";
    EXPECT_FALSE(Logged("needResize")) << "nothing shrunk: one packing";
}

TEST_F(TextureCombinerTest, ShrunkTexturesArePackedAgainAsScaledCopies) {
    auto big = Gradient(64, 64), other = Plain(64, 64, {0, 0, 1, 1});
    eng::GameObject* a = Holder("a", {big, other});
    eng::GameObject* b = Holder("b", {big});
    // Two different 64 by 64 textures need twice the atlas's area, so each side is halved to 32, a
    // scale of 0.5.
    TextureCombiner* combiner = Combiner({a, b}, 64);
    engine.Step(1);

    EXPECT_TRUE(Logged("needResize"));
    // Three slots hold only two different textures, hence two lines.
    EXPECT_EQ(CountLogged("!textureMap.Contains"), 2) << "the shared texture is scaled once";
    EXPECT_TRUE(Logged("newWith:32"));
    EXPECT_TRUE(Logged("texture.width:32"));
    // TextureScale resizes in place, so scaling the source directly would leave it 32 wide here.
    EXPECT_EQ(big->width(), 64) << "the original, maybe used elsewhere, keeps its size";
    EXPECT_EQ(big->getPixel(9, 9), Shade(9, 9));
    const eng::Material* first = Slot(a, 0);
    EXPECT_EQ(first->mainTexture(), combiner->combined2Texture);
    EXPECT_FLOAT_EQ(first->mainTextureScale().x, 0.5f);
    EXPECT_EQ(Slot(b, 0)->mainTextureOffset(), first->mainTextureOffset()) << "both entries hold the one copy";
}

TEST_F(TextureCombinerTest, TheRescalerResizesInPlaceWithBilinearFiltering) {
    auto t = Gradient(8, 8);
    TextureScale::Bilinear(*t, 4, 2);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    // Destination (1, 0) samples between source columns 2 and 3 and rows 1 and 2.
    const eng::Color c = t->getPixel(1, 0);
    // The centre of the target pixel maps to (1 + 0.5) * 2 - 0.5 = 2.5 across and 0.5 * 4 - 0.5 =
    // 1.5 up. Times 16 that is 40 and 24; the tolerance is about half a byte step.
    EXPECT_NEAR(c.r, 40.0f / 255, 2e-3f);
    EXPECT_NEAR(c.g, 24.0f / 255, 2e-3f);
    auto tall = Gradient(2, 2);
    TextureScale::Bilinear(*tall, 2, 300);  // more rows than workers
    // The outermost rows map slightly beyond the source rows, so they must be held at the edge to
    // equal its corners exactly.
    EXPECT_EQ(tall->getPixel(0, 0), Shade(0, 0));
    EXPECT_EQ(tall->getPixel(1, 299), Shade(1, 1));
    EXPECT_THROW(TextureScale::Bilinear(*tall, 0, 4), std::invalid_argument);
    // The refused size left the earlier result in place.
    EXPECT_EQ(tall->height(), 300);
}

}  // namespace
