/*
 * Finds a square that holds all the textures, then copies them into it. The sizes are settled
 * first: an inner loop doubles the square, and an outer loop shrinks the textures when even
 * maxSize is too small. Only then is the atlas resized, filled and applied, and the returned
 * rectangles come from the same packed positions.
 */
#include "engine/render/TexturePacker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <stb_rect_pack.h>

namespace eng {

std::vector<Rect> TexturePacker::pack(Texture2D& atlas, std::span<const std::shared_ptr<Texture2D>> textures, int padding,
                                      int maxSize) {
    if (maxSize < 1) throw std::invalid_argument("texture packing: largest size " + std::to_string(maxSize));
    padding = std::max(padding, 0);
    // slot maps a texture to its index in unique and rects, so a repeated entry takes no second
    // place.
    std::vector<const Texture2D*> unique;
    std::map<const Texture2D*, size_t> slot;
    for (const auto& t : textures)
        if (t && slot.emplace(t.get(), unique.size()).second) unique.push_back(t.get());

    std::vector<stbrp_rect> rects(unique.size());
    int side = 1;
    float scale = 1.0f;
    for (;;) {
        long long area = 0;
        for (size_t i = 0; i < unique.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = std::max(1, static_cast<int>(std::floor(static_cast<float>(unique[i]->width()) * scale))) + padding;
            rects[i].h = std::max(1, static_cast<int>(std::floor(static_cast<float>(unique[i]->height()) * scale))) + padding;
            area += static_cast<long long>(rects[i].w) * rects[i].h;
        }
        // Start from the area: two 64x64 textures with padding 2 take 2 * 66 * 66 = 8712 pixels,
        // so 128 is tried first. Two 66s do not fit next to each other in 128, and the loop below
        // goes on to 256.
        side = 1;
        while (side < maxSize && static_cast<long long>(side) * side < area) side *= 2;
        side = std::min(side, maxSize);
        bool packed = false;
        // Grow the square until everything fits or the largest size is reached.
        for (;; side = std::min(side * 2, maxSize)) {
            std::vector<stbrp_node> nodes(static_cast<size_t>(side));
            stbrp_context ctx;
            // A node per column lets stb_rect_pack work with exact widths. It hands the rectangles
            // back in their original order, so rects[i] still belongs to unique[i].
            stbrp_init_target(&ctx, side, side, nodes.data(), side);
            packed = unique.empty() || stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
            if (packed || side >= maxSize) break;
        }
        if (packed) break;
        if (scale < 1e-4f)
            throw std::invalid_argument("texture packing: " + std::to_string(unique.size()) + " textures do not fit in " +
                                        std::to_string(maxSize) + "x" + std::to_string(maxSize));
        scale *= 0.9f;
    }

    atlas.reinitialize(side, side);
    for (size_t i = 0; i < unique.size(); ++i) {
        const Texture2D& src = *unique[i];
        int w = rects[i].w - padding, h = rects[i].h - padding;
        if (w == src.width() && h == src.height()) {
            atlas.setPixels32(rects[i].x, rects[i].y, w, h, src.getPixels32());
        } else {
            // The source keeps its size: a copy is shrunk instead.
            auto small = src.clone();
            small->rescale(w, h);
            atlas.setPixels32(rects[i].x, rects[i].y, w, h, small->getPixels32());
        }
    }
    atlas.apply();

    auto s = static_cast<float>(side);
    std::vector<Rect> out;
    for (const auto& t : textures) {
        if (!t) {
            out.push_back({0, 0, 0, 0});
            continue;
        }
        const stbrp_rect& r = rects[slot[t.get()]];
        out.push_back({static_cast<float>(r.x) / s, static_cast<float>(r.y) / s, static_cast<float>(r.w - padding) / s,
                       static_cast<float>(r.h - padding) / s});
    }
    return out;
}

}  // namespace eng
