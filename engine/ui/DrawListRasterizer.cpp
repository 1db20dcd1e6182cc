/*
 * Fills the target with the clear colour, then walks the commands in order and splits each quad
 * into two triangles. Triangle tests pixel centres with edge functions, uses the resulting weights
 * to interpolate texture coordinates and colour, takes a filtered sample from Texel and blends it
 * over what is there. The target must be RGBA, as four bytes are written per pixel.
 */
#include "engine/ui/DrawListRasterizer.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {

struct Sample {
    float r, g, b, a;
};

Sample Texel(const Image* img, Vector2 uv) {
    // White leaves the vertex colour unchanged when the two are multiplied.
    if (!img || img->width() == 0) return {1, 1, 1, 1};
    // Bilinear, clamped at the edges.
    float x = uv.x * img->width() - 0.5f, y = uv.y * img->height() - 0.5f;
    // Texel centres sit at half positions: on an image 4 wide, u = 0.5 gives x = 1.5, an even mix
    // of columns 1 and 2. floor rather than a plain cast keeps the fraction in 0..1 below zero
    // too: -0.25 becomes -1 and 0.75.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py) {
        px = std::clamp(px, 0, img->width() - 1);
        py = std::clamp(py, 0, img->height() - 1);
        // Alpha images count as white with varying coverage, so glyphs take their colour from the
        // vertices.
        if (img->format() == ImageFormat::Alpha) return Sample{1, 1, 1, img->alpha(px, py) / 255.0f};
        const uint8_t* p = &img->pixels()[(size_t(py) * img->width() + px) * 4];
        return Sample{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    };
    Sample a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    auto mix = [](Sample p, Sample q, float t) {
        return Sample{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    };
    return mix(mix(a, b, fx), mix(c, d, fx), fy);
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line a-b the
// point lies.
float Edge(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

void Triangle(const DrawVertex& v0, const DrawVertex& v1, const DrawVertex& v2, const Image* tex, const ClipRect& clip,
              Image& target) {
    const int W = target.width(), H = target.height();
    float area = Edge(v0.position, v1.position, v2.position);
    // A triangle without area covers nothing, and the weights below divide by it.
    if (std::abs(area) < 1e-6f) return;
    float minX = std::min({v0.position.x, v1.position.x, v2.position.x}),
          maxX = std::max({v0.position.x, v1.position.x, v2.position.x});
    float minY = std::min({v0.position.y, v1.position.y, v2.position.y}),
          maxY = std::max({v0.position.y, v1.position.y, v2.position.y});
    if (clip.enabled) {
        minX = std::max(minX, clip.x0), maxX = std::min(maxX, clip.x1);
        minY = std::max(minY, clip.y0), maxY = std::min(maxY, clip.y1);
    }
    // Rounds outward, then limits to the target so that pixel indices stay in range; the per-pixel
    // tests below make the exact decision.
    int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(W - 1, int(std::ceil(maxX)));
    int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(H - 1, int(std::ceil(maxY)));
    auto& px = target.mutablePixels();
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Vector2 p{x + 0.5f, y + 0.5f};
            if (!clip.Contains(p.x, p.y)) continue;
            // Dividing by the signed area makes the weights positive inside for either winding, so
            // mirrored quads draw as well.
            float w0 = Edge(v1.position, v2.position, p) / area, w1 = Edge(v2.position, v0.position, p) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            Vector2 uv = v0.uv * w0 + v1.uv * w1 + v2.uv * w2;
            Sample t = Texel(tex, uv);
            float r = t.r * (v0.color.r * w0 + v1.color.r * w1 + v2.color.r * w2);
            float g = t.g * (v0.color.g * w0 + v1.color.g * w1 + v2.color.g * w2);
            float b = t.b * (v0.color.b * w0 + v1.color.b * w1 + v2.color.b * w2);
            float a = t.a * (v0.color.a * w0 + v1.color.a * w1 + v2.color.a * w2);
            // Screen y points up while rows run down: with H = 100, y = 0 lands in row 99.
            uint8_t* d = &px[(size_t(H - 1 - y) * W + x) * 4];
            // Source-over blending: white at alpha 0.5 over black gives 127.5, rounded to 128.
            d[0] = uint8_t(std::lround(std::clamp(r * a + d[0] / 255.0f * (1 - a), 0.0f, 1.0f) * 255));
            d[1] = uint8_t(std::lround(std::clamp(g * a + d[1] / 255.0f * (1 - a), 0.0f, 1.0f) * 255));
            d[2] = uint8_t(std::lround(std::clamp(b * a + d[2] / 255.0f * (1 - a), 0.0f, 1.0f) * 255));
            d[3] = 255;
        }
    }
}

}  // namespace

void DrawListRasterizer::Draw(const DrawList& list, Image& target, Color clear) {
    auto& px = target.mutablePixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(clear.r * 255), px[i + 1] = uint8_t(clear.g * 255), px[i + 2] = uint8_t(clear.b * 255),
        px[i + 3] = 255;
    }
    for (const DrawCommand& c : list.commands) {
        // Only whole quads are drawn: a vertexCount of 6 gives one, and the last two vertices are
        // ignored.
        for (uint32_t q = c.firstVertex; q + 3 < c.firstVertex + c.vertexCount; q += 4) {
            const DrawVertex* v = &list.vertices[q];
            Triangle(v[0], v[1], v[2], c.image, c.clip, target);
            Triangle(v[2], v[3], v[0], c.image, c.clip, target);
        }
    }
}

}  // namespace eng::ui
