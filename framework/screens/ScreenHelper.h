#pragma once
// Screen sizes in whole pixels, and the grid cell that holds a screen point.
#include "engine/Math.h"

namespace Qv::Screens {

class ScreenHelper {
public:
    // Width (height) times percent, where 1 is the whole screen.
    static float GetWidth(float percent);
    static float GetHeight(float percent);

    // (column, row) of the point when the screen is cut into xCount columns and
    // yCount rows; cells are the screen size divided by the count in whole pixels.
    // The leftover pixels at the right and top edges belong to the last cell, points
    // off the screen to the nearest cell, and counts are held between 1 and the
    // screen's pixels: the result always lies inside the grid.
    static eng::Vector2 PartOfScreen(float x, float y, int xCount, int yCount);
    static eng::Vector2 PartOfScreen(const eng::Vector2& position, int xCount, int yCount);
    // Counts given as floats, each cut toward zero.
    static eng::Vector2 PartOfScreen(float x, float y, const eng::Vector2& partCount);
    static eng::Vector2 PartOfScreen(const eng::Vector2& position, const eng::Vector2& partCount);
};

}  // namespace Qv::Screens
