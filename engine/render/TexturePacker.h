#pragma once
// Packs textures into one square atlas (a power of two, at most maxSize a side)
// with stb_rect_pack. When they do not fit at full size they are all scaled down
// by the same factor until they do. A texture listed twice is packed once and
// both entries get its rectangle; a null entry gets an empty one.
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

namespace eng {

class TexturePacker {
public:
    // Resizes `atlas` and fills it; rectangles are in atlas units (0..1), one per
    // entry. Throws std::invalid_argument for a maxSize below 1.
    static std::vector<Rect> pack(Texture2D& atlas, std::span<const std::shared_ptr<Texture2D>> textures, int padding,
                                  int maxSize);
};

}  // namespace eng
