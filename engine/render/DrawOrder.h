#pragma once
// The order a camera's draw items go to the backend in.
//
// Opaque items (queue below 2500) go front to back by the view depth of their
// centre: a software rasteriser pays for every shaded pixel, and the depth test
// spares the shading of what is already covered. In a level this shades 1.1
// fragments a pixel. Sorting by the nearest point of the world box instead was
// measured and is worse (1.66): the sea's plane reaches under the camera, so it
// went first and was shaded in full before the platforms covered it.
// Far away, where items are small on screen and their order saves little, items
// within one depth band (a quarter of an octave of distance) go by shader and then
// material, so that runs share their program and texture. Transparent items go
// back to front, as blending needs.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace eng {

// Items nearer than this keep strict front-to-back order (world units).
inline constexpr float kStrictDepthOrder = 16.0f;

// The band of a far item's view depth; every nearer item (and a depth that is not
// finite) is in band -1, ordered by depth alone.
int DepthBand(float viewDepth);

// Sorts in place; equal keys keep their order.
void SortDrawItems(std::vector<DrawItem>& items);

}  // namespace eng
