#pragma once
// Resizes a texture in place, its rows shared out over worker threads; returns
// when every worker has finished and the texture holds its new size and pixels
// (applied). Nothing else may touch the texture meanwhile. Bilinear samples the
// four nearest source pixels, Point the nearest one.
#include "engine/render/Texture2D.h"

class TextureScale {
public:
    // Throws std::invalid_argument for a size outside 1..16384 (the texture is unchanged).
    static void Bilinear(eng::Texture2D& texture, int newWidth, int newHeight);
    static void Point(eng::Texture2D& texture, int newWidth, int newHeight);

private:
    static void Scale(eng::Texture2D& texture, int newWidth, int newHeight, bool bilinear);
};
