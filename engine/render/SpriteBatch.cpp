/*
 * Collects screen quads and text in call order and groups a frame's quads into runs that one draw
 * call can handle. DrawText appends a quad of the font's atlas for each glyph with a size, so text
 * batches the same way as images. SpriteRuns returns indices into the quad list, so the list must
 * stay unchanged while the runs are in use.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>

namespace eng {

namespace {

// How far back a quad looks for its run: enough for a screen of buttons and labels,
// few enough that a long list of glyphs costs little.
constexpr size_t kRunsLookedBack = 48;

bool Overlap(const SpriteQuad& q, float x0, float y0, float x1, float y1) {
    return q.x0 < x1 && x0 < q.x1 && q.y0 < y1 && y0 < q.y1;
}

// Opaque texels tinted with an alpha below 1 still need blending.
bool Solid(const SpriteQuad& q) {
    return q.opaque && q.color.a >= 1.0f;
}

}  // namespace

std::vector<SpriteRun> SpriteRuns(const std::vector<SpriteQuad>& quads) {
    std::vector<SpriteRun> runs;
    for (uint32_t i = 0; i < quads.size(); ++i) {
        const SpriteQuad& q = quads[i];
        const Texture2D* tex = q.texture.get();
        const bool opaque = Solid(q);
        const float x0 = std::min(q.x0, q.x1), x1 = std::max(q.x0, q.x1);
        const float y0 = std::min(q.y0, q.y1), y1 = std::max(q.y0, q.y1);
        SpriteRun* target = nullptr;
        const size_t stop = runs.size() > kRunsLookedBack ? runs.size() - kRunsLookedBack : 0;
        // Newest run first: with 60 runs it looks at indices 59 down to 12.
        for (size_t r = runs.size(); r-- > stop;) {
            SpriteRun& run = runs[r];
            // Overlap with this run itself does not matter, since the quad is appended after the
            // run's others and keeps its place above them.
            if (run.texture == tex && run.opaque == opaque) {
                target = &run;
                break;
            }
            // Drawn before a run it overlaps, it would change what shows.
            const Rect& b = run.bounds;
            // The cheap bounds test comes first. Bounds also span the gaps between a run's quads,
            // so a hit there is confirmed quad by quad.
            if (x0 < b.xMax() && b.x < x1 && y0 < b.yMax() && b.y < y1 &&
                std::any_of(run.quads.begin(), run.quads.end(),
                            [&](uint32_t k) { return Overlap(quads[k], x0, y0, x1, y1); }))
                break;
        }
        if (!target) {
            runs.push_back({tex, opaque, {}, Rect{x0, y0, 0, 0}});
            target = &runs.back();
        }
        Rect& b = target->bounds;
        if (target->quads.empty()) {
            b = Rect{x0, y0, x1 - x0, y1 - y0};
        } else {
            const float bx0 = std::min(b.x, x0), by0 = std::min(b.y, y0);
            b = Rect{bx0, by0, std::max(b.xMax(), x1) - bx0, std::max(b.yMax(), y1) - by0};
        }
        target->quads.push_back(i);
    }
    return runs;
}

void SpriteBatch::Draw(std::shared_ptr<const Texture2D> texture, const Rect& s, const Rect& uv, const Color& color,
                       bool opaque) {
    quads_.push_back(
        {std::move(texture), s.x, s.y, s.xMax(), s.yMax(), uv.x, uv.y, uv.xMax(), uv.yMax(), color, opaque});
}

void SpriteBatch::DrawText(const Font& font, std::string_view text, float x, float y, float pixelHeight,
                           const Color& color) {
    // With a bake height of 32 and a pixelHeight of 16 the scale is 0.5, so an advance of 10 moves
    // the pen by 5.
    float scale = pixelHeight / font.bakeHeight();
    float pen = x;
    for (size_t i = 0; i < text.size();) {
        // nextCodePoint moves i past the bytes it reads, which is why the loop has no step of its
        // own.
        const Font::Glyph& g = font.glyph(nextCodePoint(text, i));
        // A glyph without a size, such as a space, adds no quad but still moves the pen.
        if (g.width > 0 && g.height > 0) {
            float left = pen + g.xOffset * scale, top = y + g.yTop * scale;
            quads_.push_back({font.atlas(), left, top - g.height * scale, left + g.width * scale, top, g.u0, g.v0, g.u1,
                              g.v1, color});
        }
        pen += g.advance * scale;
    }
}

}  // namespace eng
