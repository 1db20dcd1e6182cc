#pragma once
// A TrueType font baked once into a texture atlas (Latin-1) with stb_truetype;
// the sprite batch draws text from it at any pixel height.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "engine/render/Texture2D.h"

namespace eng {

class Font : public Asset {
    ENG_OBJECT(Font, Asset)

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates
        float xOffset = 0, yTop = 0;          // from the pen, pixels at bakeHeight, y up
        float width = 0, height = 0;
        float advance = 0;
        bool present = false;
    };

    Font() = default;
    // Throws std::runtime_error naming `what` when the data is not a usable font.
    static std::shared_ptr<Font> fromTtf(std::span<const uint8_t> ttf, const std::string& what, float bakeHeight = 48.0f);

    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
    float bakeHeight() const { return bakeHeight_; }
    float ascent() const { return ascent_; }  // pixels at bakeHeight
    // Unknown code points draw as '?'.
    const Glyph& glyph(uint32_t codePoint) const;
    // Width in pixels of one line of UTF-8 text at the given height.
    float measure(std::string_view text, float pixelHeight) const;

    static constexpr uint32_t kFirst = 32;
    static constexpr uint32_t kCount = 224;  // up to U+00FF

private:
    std::shared_ptr<Texture2D> atlas_;
    std::array<Glyph, kCount> glyphs_{};
    float bakeHeight_ = 48.0f;
    float ascent_ = 0.0f;
};

// Decodes the next code point of UTF-8 text at i (advancing i); bad bytes give U+FFFD.
uint32_t nextCodePoint(std::string_view s, size_t& i);

}  // namespace eng
