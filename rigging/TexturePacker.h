#pragma once
// Packs textures into one atlas with no space between them, the way the texture
// tools need it: one rectangle per entry in atlas units (0..1, origin bottom-left),
// a texture listed twice packed once (both entries get its rectangle), an empty
// entry an empty rectangle. When the textures do not fit the atlas at their own
// size they are all scaled down by halves until they do, so a rectangle may be
// smaller than its texture; the pixels are then sampled bilinearly.
#include <memory>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

class TexturePacker {
public:
    // Fills `atlas` (its size is kept; it is cleared first and applied). Throws
    // std::invalid_argument when even one pixel per texture does not fit.
    static std::vector<eng::Rect> Pack(eng::Texture2D& atlas, const std::vector<std::shared_ptr<eng::Texture2D>>& textures);
};
