#include "engine/render/SpriteBatch.h"

namespace eng {

void SpriteBatch::Draw(std::shared_ptr<const Texture2D> texture, const Rect& s, const Rect& uv, const Color& color,
                       bool opaque) {
    quads_.push_back(
        {std::move(texture), s.x, s.y, s.xMax(), s.yMax(), uv.x, uv.y, uv.xMax(), uv.yMax(), color, opaque});
}

void SpriteBatch::DrawText(const Font& font, std::string_view text, float x, float y, float pixelHeight,
                           const Color& color) {
    float scale = pixelHeight / font.bakeHeight();
    float pen = x;
    for (size_t i = 0; i < text.size();) {
        const Font::Glyph& g = font.glyph(nextCodePoint(text, i));
        if (g.width > 0 && g.height > 0) {
            float left = pen + g.xOffset * scale, top = y + g.yTop * scale;
            quads_.push_back({font.atlas(), left, top - g.height * scale, left + g.width * scale, top, g.u0, g.v0, g.u1,
                              g.v1, color});
        }
        pen += g.advance * scale;
    }
}

}  // namespace eng
