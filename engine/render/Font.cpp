/*
 * Bakes a TrueType font into one 512 by 512 texture and keeps a table of glyph metrics, from which
 * text is looked up and measured. fromTtf does all the work that can fail; afterwards measure
 * decodes UTF-8 one code point at a time and adds up advances from the table.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <stdexcept>
#include <vector>

#include "engine/render/FontFile.h"

namespace eng {

ENG_REGISTER(Font) {}

// Needs i < s.size(). At least one byte is consumed even on bad input, so a loop over the text
// ends.
uint32_t nextCodePoint(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte: five, four or three for one, two or three following
    // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call decodes it as a start of its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

std::shared_ptr<Font> Font::fromTtf(std::span<const uint8_t> ttf, const std::string& what, float bakeHeight) {
    // stb_truetype keeps a pointer into these bytes rather than a copy, so data must outlive each
    // use of info.
    const FontFile::Bytes data = FontFile::Prepare(ttf, what);
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        throw std::runtime_error(what + ": not a TrueType font");
    constexpr int kSize = 512;
    std::vector<unsigned char> bitmap(kSize * kSize);
    std::vector<stbtt_bakedchar> baked(kCount);
    int rows = stbtt_BakeFontBitmap(data.data(), 0, bakeHeight, bitmap.data(), kSize, kSize, static_cast<int>(kFirst),
                                    static_cast<int>(kCount), baked.data());
    if (rows == 0) throw std::runtime_error(what + ": no glyph fits the atlas");
    auto font = std::make_shared<Font>();
    font->setName(what);
    font->bakeHeight_ = bakeHeight;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, bakeHeight);
    auto tex = std::make_shared<Texture2D>(kSize, kSize, TextureFormat::RGBA32, false);
    tex->setName(what + " atlas");
    // White pixels with the glyph coverage in alpha, so that multiplying by a tint colours the
    // text.
    std::vector<Color32> px(static_cast<size_t>(kSize) * kSize);
    // Bitmap rows go top first; the texture keeps the bottom row first.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            px[static_cast<size_t>(kSize - 1 - y) * kSize + static_cast<size_t>(x)] = {
                255, 255, 255, bitmap[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)]};
    tex->setPixels32(px);
    tex->apply(false);
    tex->setWrapMode(TextureWrapMode::Clamp);
    font->atlas_ = tex;
    for (uint32_t i = 0; i < kCount; ++i) {
        const auto& b = baked[i];
        Glyph& g = font->glyphs_[i];
        g.u0 = static_cast<float>(b.x0) / kSize;
        g.u1 = static_cast<float>(b.x1) / kSize;
        // Flipped to match the texture's bottom-first rows: a lower edge at bitmap row 128 gives 1
        // - 128 / 512 = 0.75.
        g.v0 = 1.0f - static_cast<float>(b.y1) / kSize;  // bottom
        g.v1 = 1.0f - static_cast<float>(b.y0) / kSize;  // top
        g.xOffset = b.xoff;
        // The baked offset counts downward from the baseline, while yTop counts upward.
        g.yTop = -b.yoff;
        g.width = static_cast<float>(b.x1 - b.x0);
        g.height = static_cast<float>(b.y1 - b.y0);
        g.advance = b.xadvance;
        // Glyph index 0 means the font lacks the character, which glyph() then replaces with '?'.
        // The space stays present regardless, so it keeps its own advance.
        g.present = stbtt_FindGlyphIndex(&info, static_cast<int>(kFirst + i)) != 0 || kFirst + i == ' ';
    }
    return font;
}

const Font::Glyph& Font::glyph(uint32_t cp) const {
    // The range test comes first because it guards the array index.
    if (cp >= kFirst && cp < kFirst + kCount && glyphs_[cp - kFirst].present) return glyphs_[cp - kFirst];
    return glyphs_['?' - kFirst];
}

float Font::measure(std::string_view text, float pixelHeight) const {
    float scale = pixelHeight / bakeHeight_;
    float w = 0.0f;
    // nextCodePoint moves i, so the loop has no step of its own. Advances are in bake pixels: at
    // height 24 with a bake height of 48 each counts half.
    for (size_t i = 0; i < text.size();) w += glyph(nextCodePoint(text, i)).advance * scale;
    return w;
}

}  // namespace eng
