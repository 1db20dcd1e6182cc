#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/FontFile.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFont.h"
#include "tests/support/Roots.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What stb_truetype reads: the file as it is, then the padding's zeros; a font moved
// on keeps them and leaves nothing behind to free twice.
TEST(FontFilesTest, PreparedBytesAreTheFileThenZeros) {
    const auto file = ReadBytes(std::string(TD_ASSET_ROOT) + "/Resources/Fonts/DejaVuSans.ttf");
    eng::FontFile::Bytes first = eng::FontFile::Prepare(file, "Fonts/DejaVuSans");
    eng::FontFile::Bytes kept;
    kept = std::move(first);
    EXPECT_EQ(first.data(), nullptr);
    ASSERT_EQ(kept.size(), file.size() + eng::FontFile::kPadding);
    EXPECT_TRUE(std::equal(file.begin(), file.end(), kept.data()));
    EXPECT_TRUE(std::all_of(kept.data() + file.size(), kept.data() + kept.size(), [](uint8_t b) { return b == 0; }));
}

// The first 3,000 bytes of the shipped font once crashed start-up; the table
// directory names tables past the end, and both font readers refuse it.
TEST(FontFilesTest, TruncatedFontIsRefusedByBothReaders) {
    const std::string file = std::string(TD_SOURCE_ROOT) + "/tests/data/font/first_3000_bytes.ttf";
    const char* fragment = "not a usable TrueType font (table 'GPOS' runs past the end of the file)";
    try {
        eng::ui::UIFont::FromFile(file);
        ADD_FAILURE() << "UI font accepted";
    } catch (const eng::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(file + ": " + fragment), std::string::npos) << e.what();
    }
    try {
        eng::Font::fromTtf(ReadBytes(file), "Fonts/cut");
        ADD_FAILURE() << "baked font accepted";
    } catch (const eng::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
}

// Found by the font fuzz target: a character map of a format stb_truetype does
// not read stopped it on an assertion; a glyph box upside down sized a bitmap row
// below zero.
TEST(FontFilesTest, FuzzFindingsAreRefused) {
    struct Case {
        const char* file;
        const char* fragment;
    };
    for (const Case& c : {Case{"cmap_format.ttf", "character map of format 260, which is not read"},
                          Case{"inverted_box.ttf", "has an inverted bounding box"}}) {
        try {
            eng::Font::fromTtf(ReadBytes(std::string(TD_SOURCE_ROOT) + "/tests/data/font/" + c.file), c.file);
            ADD_FAILURE() << c.file << " accepted";
        } catch (const eng::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(eng::Font::fromTtf(
        ReadBytes(std::string(TD_SOURCE_ROOT) + "/tests/fuzz/corpus/fuzz_font/square.ttf"), "square"));
}

// Faults put into the shipped font at the places the check reads.
TEST(FontFilesTest, DamagedTablesAreRefused) {
    const auto whole = ReadBytes(std::string(TD_ASSET_ROOT) + "/Resources/Fonts/DejaVuSans.ttf");
    ASSERT_GT(whole.size(), 1000u);
    auto table = [&](const char* tag) -> size_t {
        const size_t count = size_t(whole[4]) << 8 | whole[5];
        for (size_t i = 0; i < count; ++i)
            if (std::equal(tag, tag + 4, whole.begin() + 12 + 16 * static_cast<std::ptrdiff_t>(i))) return 12 + 16 * i;
        return 0;
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* fragment;
    };
    const Case cases[] = {
        {"cmap offset past the end", [&](auto& b) { b[table("cmap") + 8] = 0x7f; }, "table 'cmap' runs past the end"},
        {"no head table", [&](auto& b) { b[table("head")] = 'x'; }, "no 'head' table"},
        {"glyph locations out of order",
         [&](auto& b) {
             const size_t loca = size_t(b[table("loca") + 8]) << 24 | size_t(b[table("loca") + 9]) << 16 |
                                 size_t(b[table("loca") + 10]) << 8 | b[table("loca") + 11];
             b[loca + 8] = 0xff, b[loca + 9] = 0xff, b[loca + 10] = 0xff;  // glyph 2 starts far out
         },
         "lies outside the glyph table"},
        {"CFF outlines", [&](auto& b) { b[0] = 'O', b[1] = 'T', b[2] = 'T', b[3] = 'O'; }, "CFF outlines are not read"},
    };
    ASSERT_NE(table("cmap"), 0u);
    for (const Case& c : cases) {
        auto bytes = whole;
        c.damage(bytes);
        try {
            eng::Font::fromTtf(bytes, "Fonts/damaged");
            ADD_FAILURE() << c.what << " accepted";
        } catch (const eng::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_NO_THROW(eng::Font::fromTtf(whole, "Fonts/DejaVuSans"));
}

// An atlas names its picture by a path inside its own folder, nothing else.
TEST(AtlasFilesTest, PictureOutsideTheAtlasFolderIsRefused) {
    for (const char* image : {"../../../../etc/passwd", "/etc/passwd", "sub/../../x.png", ""}) {
        eng::Json j{{"image", image}, {"sprites", eng::Json::array()}};
        try {
            eng::ui::UIAtlas::Parse(j, "UI/Game.atlas.json");
            ADD_FAILURE() << image << " accepted";
        } catch (const eng::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("UI/Game.atlas.json: key \"image\" = \"" + std::string(image) + "\""),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("inside the atlas's folder"), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(eng::ui::UIAtlas::Parse(eng::Json{{"image", "Sub/Game.png"}, {"sprites", eng::Json::array()}},
                                            "UI/Game.atlas.json"));
}

// Glyphs are baked into the smallest sheet that holds them: every printable Latin-1 glyph
// gets its own texels inside the sheet, and a large size takes no more than it
// needs (a sheet is kept three times over: image, texture and GPU copy).
TEST(FontFilesTest, BakesFitTheirGlyphsTightly) {
    auto font = eng::ui::UIFont::Default();
    if (!font) GTEST_SKIP() << "no font here";
    for (int px : {12, 40, 96}) {
        const eng::ui::Image* sheet = font->BakedImage(px);
        ASSERT_TRUE(sheet);
        const int w = sheet->width(), h = sheet->height();
        EXPECT_TRUE(w == h || w == 2 * h) << px << " px: " << w << "x" << h;
        struct Box {
            int x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (uint32_t cp = 33; cp < 256; ++cp) {
            if (cp >= 127 && cp <= 160) continue;  // control codes and the no-break space
            auto g = font->Glyph(cp, px);
            if (g.empty) continue;
            Box b{int(std::lround(g.u0 * w)), int(std::lround(g.v0 * h)), int(std::lround(g.u1 * w)),
                  int(std::lround(g.v1 * h))};
            ASSERT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= w && b.y1 <= h) << px << " px, glyph " << cp;
            for (const Box& o : boxes)
                ASSERT_FALSE(b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1) << px << " px, glyph " << cp;
            boxes.push_back(b);
        }
        EXPECT_GT(boxes.size(), 180u) << px << " px";
        // 'H' has ink at its middle.
        auto g = font->Glyph('H', px);
        int cy = int((g.v0 + g.v1) * 0.5f * h), lx = int(std::lround(g.u0 * w));
        int ink = 0;
        for (int x = lx; x < int(std::lround(g.u1 * w)); ++x) ink = std::max(ink, int(sheet->alpha(x, cy)));
        EXPECT_GT(ink, 200) << px << " px";
    }
    EXPECT_LE(font->BakedImage(96)->width() * font->BakedImage(96)->height(), 1024 * 1024);
}

}  // namespace
