/*
 * Checks textures on the CPU side: reading and writing pixels, wrap modes, PNG encoding and
 * decoding, rescaling, atlas packing, and dropping pixels that can be read again from a file.
 * Several tests look into the error text, because a failure has to name the texture or file it
 * came from. The tests of dropped pixels write real files to the temporary directory and depend on
 * the order of dropping, reading and changing them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "tests/support/Roots.h"

namespace {

using eng::Color;
using eng::Texture2D;

TEST(TextureTest, BlocksUseBottomLeftOriginAndRefuseToLeaveTheTexture) {
    Texture2D t(4, 3);
    t.setName("canvas");
    std::vector<Color> block(2 * 2, Color(1, 0, 0, 1));
    // The block covers x 2 to 3 and y 1 to 2, up to the upper-right corner of the 4 by 3 texture.
    // Pixel (1, 1) lies just outside it and stays clear.
    t.setPixels(2, 1, 2, 2, block);
    EXPECT_EQ(t.getPixel(3, 2), Color(1, 0, 0, 1));
    EXPECT_EQ(t.getPixel(1, 1), Color(0, 0, 0, 0));
    auto row = t.getPixels(0, 1, 4, 1);
    EXPECT_EQ(row[2], Color(1, 0, 0, 1));
    EXPECT_EQ(row[1], Color(0, 0, 0, 0));

    struct Bad {
        int x, y, w, h;
        size_t n;
    };
    // The first three blocks leave the texture on the right, at the top and on the left, with a
    // pixel count that fits their size, so only the position can be refused. The last lies inside
    // but brings 3 pixels for 4.
    for (const Bad& b : {Bad{3, 0, 2, 1, 2}, Bad{0, 2, 1, 2, 2}, Bad{-1, 0, 1, 1, 1}, Bad{0, 0, 2, 2, 3}}) {
        std::vector<Color> px(b.n);
        try {
            t.setPixels(b.x, b.y, b.w, b.h, px);
            ADD_FAILURE() << "block accepted at " << b.x << "," << b.y;
        } catch (const std::out_of_range& e) {
            // The error must carry the name given by setName.
            EXPECT_NE(std::string(e.what()).find("canvas"), std::string::npos);
        }
    }
}

TEST(TextureTest, WrapModesAndFormatsShapeWhatIsRead) {
    Texture2D t(2, 1, eng::TextureFormat::RGB24);
    t.setPixel(0, 0, Color(1, 0, 0, 0.2f));
    t.setPixel(1, 0, Color(0, 0, 1, 1));
    EXPECT_EQ(t.getPixel(0, 0).a, 1.0f);  // RGB24 keeps no alpha
    // Before any mode is set, coordinates repeat: x = 2 on a width of 2 reads x = 0.
    EXPECT_EQ(t.getPixel(2, 0), t.getPixel(0, 0));
    t.setWrapMode(eng::TextureWrapMode::Clamp);
    EXPECT_EQ(t.getPixel(5, 0), t.getPixel(1, 0));
    // Mirroring runs the columns 0, 1, 1, 0, so x = 2 reads column 1, and x = -1 reads column 0.
    t.setWrapMode(eng::TextureWrapMode::Mirror);
    EXPECT_EQ(t.getPixel(2, 0), t.getPixel(1, 0));
    EXPECT_EQ(t.getPixel(-1, 0), t.getPixel(0, 0));
}

TEST(TextureTest, PngRoundTripKeepsRowsAndRescaleKeepsThePicture) {
    // PNG stores its rows from the top while textures count from the bottom. Different colours in
    // opposite corners make a flip on either axis show up in the comparison.
    Texture2D t(3, 2);
    t.setPixel(0, 0, Color(1, 0, 0, 1));  // lower-left red
    t.setPixel(2, 1, Color(0, 1, 0, 1));  // upper-right green
    auto png = t.encodeToPng();
    // A PNG signature alone is 8 bytes long.
    ASSERT_GT(png.size(), 8u);
    auto back = Texture2D::decode(png, "round trip");
    ASSERT_EQ(back->width(), 3);
    EXPECT_EQ(back->getPixels32(), t.getPixels32());

    const uint8_t junk[] = {1, 2, 3, 4};
    try {
        // The second argument is no path to open here, just the name the error has to repeat.
        Texture2D::decode(junk, "textures/broken.png");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("textures/broken.png"), std::string::npos);
    }

    // The left half is white and the rest clear. At 4 by 2 each new pixel stands for 2 by 4 old
    // ones, so column 0 stays white and column 3 dark; the loose limits leave room for filtering.
    Texture2D big(8, 8);
    std::vector<Color> left(4 * 8, Color(1, 1, 1, 1));
    big.setPixels(0, 0, 4, 8, left);
    // Read before rescaling, which has to raise it even though no pixel is set by hand.
    uint64_t rev = big.revision();
    big.rescale(4, 2);
    EXPECT_GT(big.revision(), rev);
    EXPECT_GT(big.getPixel(0, 0).r, 0.9f);
    EXPECT_LT(big.getPixel(3, 1).r, 0.1f);
}

}  // namespace

#include "engine/render/TexturePacker.h"

namespace {

std::shared_ptr<eng::Texture2D> solid(int w, int h, eng::Color c) {
    auto t = std::make_shared<eng::Texture2D>(w, h);
    std::vector<eng::Color> px(static_cast<size_t>(w * h), c);
    t->setPixels(px);
    return t;
}

// Image sizes are read from the header and refused before any pixel is decoded.
TEST(TextureTest, OversizedHeadersAreRefusedBeforeDecoding) {
    struct Case {
        const char* file;
        const char* fragment;
    };
    // The second size is under the limit of 16384 on a side, so it gets past that check and is
    // refused for having far too few bytes behind it.
    const Case cases[] = {
        {"huge_header.png", "20000x20000 pixels; at most 16384 on a side"},
        {"more_pixels_than_bytes.png", "16000x16000 pixels cannot come from 45 bytes"},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(TD_SOURCE_ROOT) + "/tests/data/image/" + c.file;
        // Reader 0 is the texture loader and reader 1 the UI image loader; both must refuse with
        // the same wording and name the file.
        for (int reader = 0; reader < 2; ++reader) {
            try {
                if (reader == 0)
                    eng::Texture2D::loadFile(file);
                else
                    eng::ui::Image::LoadPng(file);
                ADD_FAILURE() << c.file << " accepted by reader " << reader;
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
            }
        }
    }
}

TEST(TexturePackerTest, PacksAtFullSizeSharesDuplicatesAndShrinksWhatDoesNotFit) {
    auto red = solid(64, 64, {1, 0, 0, 1});
    auto green = solid(32, 64, {0, 1, 0, 1});
    eng::Texture2D atlas(1, 1);
    // An empty entry still gets a rectangle, with zero width, so results line up with the list by
    // index. Red appears twice and must share one place.
    const std::shared_ptr<eng::Texture2D> list[] = {red, green, nullptr, red};
    auto rects = eng::TexturePacker::pack(atlas, list, 0, 1024);
    ASSERT_EQ(rects.size(), 4u);
    // A side of 64 has 4096 pixels, fewer than the 6144 that red and green need together, so the
    // next power of two is taken.
    EXPECT_EQ(atlas.width(), 128);  // 64x64 + 32x64 fit in the smallest square power of two
    EXPECT_EQ(rects[0], rects[3]);
    EXPECT_EQ(rects[2].width, 0.0f);
    for (int i : {0, 1}) {
        const auto& r = rects[static_cast<size_t>(i)];
        // Rectangles are fractions of the atlas, so multiplying by its side of 128 gives pixels
        // again.
        EXPECT_FLOAT_EQ(r.width * 128, i == 0 ? 64.0f : 32.0f);
        int cx = static_cast<int>((r.x + r.width / 2) * 128), cy = static_cast<int>((r.y + r.height / 2) * 128);
        EXPECT_EQ(atlas.getPixel(cx, cy), i == 0 ? (eng::Color{1, 0, 0, 1}) : (eng::Color{0, 1, 0, 1}));
    }
    // Four 64s cannot stand full size in 64 pixels: all shrink alike.
    const std::shared_ptr<eng::Texture2D> four[] = {solid(64, 64, {1, 1, 1, 1}), solid(64, 64, {1, 1, 1, 1}),
                                                    solid(64, 64, {1, 1, 1, 1}), solid(64, 64, {1, 1, 1, 1})};
    // Two by two at half size just fills the atlas, hence the limit of 32 pixels below.
    rects = eng::TexturePacker::pack(atlas, four, 0, 64);
    EXPECT_EQ(atlas.width(), 64);
    for (const auto& r : rects) {
        EXPECT_LE(r.width * 64, 32.0f);
        EXPECT_LE(r.x + r.width, 1.0f);
        EXPECT_FLOAT_EQ(r.width, rects[0].width);
    }
    std::vector<std::shared_ptr<eng::Texture2D>> many(5, nullptr);
    // These look alike but are separate objects. Sharing goes by object and not by content, or the
    // five would take one place and fit.
    for (auto& t : many) t = solid(2, 2, {1, 1, 1, 1});
    EXPECT_THROW(eng::TexturePacker::pack(atlas, many, 0, 2), std::invalid_argument) << "five textures, four pixels";
}

// A one-row PNG on disk: red at x 0, blue after.
std::filesystem::path writePng(const std::string& stem, int width) {
    Texture2D t(width, 1);
    for (int x = 0; x < width; ++x) t.setPixel(x, 0, x == 0 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
    // The process id keeps test runs side by side from writing over each other. Within one process
    // the same stem gives the same path, so a second call replaces the file.
    auto file = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + ".png");
    auto png = t.encodeToPng();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the path is returned.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return file;
}

TEST(TextureTest, DroppedPixelsComeBackFromTheFileAndEditsAreNeverDropped) {
    auto file = writePng("dropped", 2);
    auto tex = Texture2D::loadFile(file);
    ASSERT_TRUE(tex->pixelsReleasable());
    tex->releasePixels();
    EXPECT_FALSE(tex->pixelsResident());
    // Every reader gets the picture back.
    EXPECT_EQ(tex->getPixel(0, 0), Color(1, 0, 0, 1));
    // Two pixels of four bytes each.
    EXPECT_EQ(tex->data().size(), 8u);
    tex->releasePixels();
    EXPECT_EQ(tex->getPixels32()[1], (eng::Color32{0, 0, 255, 255}));
    tex->releasePixels();
    EXPECT_EQ(tex->clone()->getPixel(1, 0), Color(0, 0, 1, 1));

    // A write after a drop keeps the rest of the picture and ties the pixels to
    // no file any more: they stay.
    tex->releasePixels();
    // The file's pixels have to be read back before this write, or the red at x = 0 would be lost.
    tex->setPixel(1, 0, Color(0, 1, 0, 1));
    EXPECT_EQ(tex->getPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_FALSE(tex->pixelsReleasable());
    tex->releasePixels();
    EXPECT_TRUE(tex->pixelsResident());
    EXPECT_EQ(tex->getPixel(1, 0), Color(0, 1, 0, 1));

    // Textures made in code have nothing to come back from.
    Texture2D made(2, 2);
    // With no file behind it the call leaves the pixels in place.
    made.releasePixels();
    EXPECT_TRUE(made.pixelsResident());
    std::filesystem::remove(file);
}

TEST(TextureTest, DroppedPixelsWhoseFileChangedOrWentAwayNameTheFile) {
    auto file = writePng("changed", 2);
    auto tex = Texture2D::loadFile(file);
    tex->releasePixels();
    // The texture still has its size of 2 by 1, so a picture 3 wide cannot be taken for its
    // pixels.
    writePng("changed", 3);  // same name, new size
    // The first pass finds the file with the wrong size; it is removed at the end of that pass, so
    // the second finds none. Removing it once more is harmless, as remove returns false for a
    // missing file.
    for (int gone = 0; gone < 2; ++gone) {
        try {
            tex->getPixel(0, 0);
            ADD_FAILURE() << "read pixels that are not the texture's";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        std::filesystem::remove(file);
    }
    // A failed read must not leave the texture looking as if it had its pixels.
    EXPECT_FALSE(tex->pixelsResident());
}

}  // namespace
