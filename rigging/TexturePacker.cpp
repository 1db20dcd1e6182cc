/*
 * Packs the distinct textures of a list into one atlas and reports where each list entry landed.
 * It first finds a common scale at which all rectangles fit, using only sizes, and touches the
 * atlas only after that search succeeds. The pixels are then copied or resampled into place, and
 * the placements are mapped back from distinct textures to the original list order.
 */
#include "rigging/TexturePacker.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "rigging/TextureScale.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

std::vector<eng::Rect> TexturePacker::Pack(eng::Texture2D& atlas, const std::vector<std::shared_ptr<eng::Texture2D>>& textures) {
    std::vector<const eng::Texture2D*> distinct;
    for (const auto& t : textures)
        if (t && std::find(distinct.begin(), distinct.end(), t.get()) == distinct.end()) distinct.push_back(t.get());

    const int W = atlas.width(), H = atlas.height();
    std::vector<stbrp_rect> rects(distinct.size());
    // Each round tries all textures at one scale, halved after a failure. Sizes are cut to whole
    // pixels but stay at least 1: a 300x5 texture goes 300x5, 150x2, 75x1, 37x1.
    for (float scale = 1.0f;; scale *= 0.5f) {
        bool smallest = true;
        for (size_t i = 0; i < distinct.size(); ++i) {
            rects[i] = {};
            // The id ties a packed rectangle to its texture, so the later loop does not depend on
            // the order of rects.
            rects[i].id = static_cast<int>(i);
            rects[i].w = std::max(1, static_cast<int>(static_cast<float>(distinct[i]->width()) * scale));
            rects[i].h = std::max(1, static_cast<int>(static_cast<float>(distinct[i]->height()) * scale));
            smallest = smallest && rects[i].w == 1 && rects[i].h == 1;
        }
        // One node per atlas column is what stb_rect_pack needs to place at full width resolution;
        // with fewer it may round widths up. Nodes and context are made anew each round because
        // packing uses them up.
        std::vector<stbrp_node> nodes(static_cast<size_t>(W));
        stbrp_context ctx;
        stbrp_init_target(&ctx, W, H, nodes.data(), W);
        // The result is nonzero only when every rectangle was placed.
        if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) break;
        // Once all are 1x1, another halving would change nothing and the loop would never end.
        if (smallest)
            throw std::invalid_argument("TexturePacker: " + std::to_string(distinct.size()) + " textures do not fit " +
                                        std::to_string(W) + "x" + std::to_string(H));
    }

    atlas.setPixels(std::vector<eng::Color>(static_cast<size_t>(W) * static_cast<size_t>(H), eng::Color{0, 0, 0, 0}));
    std::vector<eng::Rect> placed(distinct.size());
    for (const stbrp_rect& r : rects) {
        const eng::Texture2D& t = *distinct[static_cast<size_t>(r.id)];
        if (r.w == t.width() && r.h == t.height()) {
            atlas.setPixels(r.x, r.y, r.w, r.h, t.getPixels());
        } else {
            // The source may be in use elsewhere, so a clone is resized.
            auto smaller = t.clone();
            TextureScale::Bilinear(*smaller, r.w, r.h);
            atlas.setPixels(r.x, r.y, r.w, r.h, smaller->getPixels());
        }
        // For example, a 512x256 rectangle at (256, 0) in a 1024x1024 atlas becomes x 0.25, y 0,
        // width 0.5, height 0.25.
        placed[static_cast<size_t>(r.id)] = {static_cast<float>(r.x) / static_cast<float>(W), static_cast<float>(r.y) / static_cast<float>(H),
                                             static_cast<float>(r.w) / static_cast<float>(W), static_cast<float>(r.h) / static_cast<float>(H)};
    }
    atlas.apply();

    std::vector<eng::Rect> out;
    out.reserve(textures.size());
    for (const auto& t : textures) {
        if (!t) {
            out.push_back({0, 0, 0, 0});
            continue;
        }
        // The search always finds an entry, since each non-null texture was put into distinct
        // above.
        out.push_back(placed[static_cast<size_t>(std::find(distinct.begin(), distinct.end(), t.get()) - distinct.begin())]);
    }
    return out;
}
