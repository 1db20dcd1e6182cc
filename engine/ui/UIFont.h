#pragma once
// A TrueType font (Resources/<path>.ttf) read with stb_truetype. Labels lay text
// out with its metrics at any size in virtual pixels; drawing asks for glyph
// bitmaps baked at the size the text has on screen, so text stays sharp under the
// root's scaling. Latin-1 is baked; other characters are measured but drawn blank.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"
#include "engine/ui/Image.h"

namespace eng::ui {

class UIFont : public Asset {
    ENG_OBJECT(UIFont, Asset)

    UIFont();
    ~UIFont() override;

    // Throws DataError naming the file when it is no TrueType font.
    static std::shared_ptr<UIFont> FromFile(const std::filesystem::path& file);
    // Resources "Fonts/DejaVuSans", else Debian's copy; null when neither exists.
    static std::shared_ptr<UIFont> Default();

    // Metrics in pixels at a font size in pixels (the em height).
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t a, uint32_t b, float size) const;
    float Ascent(float size) const;   // above the baseline, positive
    float Descent(float size) const;  // below the baseline, positive
    float LineHeight(float size) const;
    float MeasureWidth(std::string_view utf8, float size) const;

    struct BakedGlyph {
        // Bitmap rectangle relative to the pen on the baseline, y down, in pixels.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Texture rectangle in the bake's image, 0..1 from the top-left.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool empty = true;
    };
    // Glyphs baked at a whole pixel size (2..256), white with coverage in alpha. A
    // bake is kept while the font lives, one for each size asked for.
    const Image* BakedImage(int pixelSize) const;
    BakedGlyph Glyph(uint32_t codepoint, int pixelSize) const;
    size_t bakedSizes() const;

    // Next code point of a UTF-8 text; bad bytes read as U+FFFD, one byte each.
    static uint32_t NextCodepoint(std::string_view text, size_t& pos);

private:
    struct Impl;
    struct Bake;
    const Bake& GetBake(int pixelSize) const;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::ui
