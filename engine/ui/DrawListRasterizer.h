#pragma once
// Draws a DrawList into an Image on the CPU: textured, coloured, alpha-blended
// quads, cut to their clip rectangles. No GPU is needed, so headless tests can
// check what the toolkit draws pixel by pixel and tools can save a preview.
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"

namespace eng::ui {

class DrawListRasterizer {
public:
    // Row 0 of the image is the top of the screen.
    static void Draw(const DrawList& list, Image& target, Color clear = {0, 0, 0, 1});
};

}  // namespace eng::ui
